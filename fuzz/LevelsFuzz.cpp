// lumidrift-levels replay takes maps and input words from its command line:
// whitespace-separated words of the input become its arguments, as in
// "--rows 6 --columns 5 --map 000010002000000020000020000000 up left undo".
// Any of them must give a replay, a usage error or the endless-chain exit,
// never a crash or a hang.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "tools/levels/Commands.h"
#include "util/UsageError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream text(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<std::string> arguments;
    for (std::string word; text >> word;) {
        arguments.push_back(word);
    }
    std::ostringstream out;
    std::ostringstream err;
    try {
        lumidrift::runReplay(std::move(arguments), out, err);
    } catch (const lumidrift::UsageError&) {
    }
    return 0;
}
