// A --script file is whatever the person running the game hands it: any text
// must give events or one error, never a crash or a hang.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>

#include "app/script/Script.h"

namespace {

using lumidrift::ScriptEvent;

// What the runner relies on: events in time order, every number finite, and
// no drag that runs backwards in time.
bool wellFormed(const std::vector<ScriptEvent>& events) {
    double previous = 0;
    for (const ScriptEvent& event : events) {
        bool finite = std::isfinite(event.time) && std::isfinite(event.from.x) &&
                      std::isfinite(event.from.y) && std::isfinite(event.to.x) &&
                      std::isfinite(event.to.y) && std::isfinite(event.duration);
        if (!finite || event.time < previous || event.duration < 0) {
            return false;
        }
        previous = event.time;
    }
    return true;
}

// What the player reads: one printable line of bounded length, whatever bytes
// or long words the line held.
bool readable(const std::string& message) {
    constexpr std::size_t kLongest = 1024;
    bool printable = std::none_of(message.begin(), message.end(), [](char c) {
        auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
    return printable && !message.empty() && message.size() <= kLongest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    auto parsed = lumidrift::parseScript(text, "fuzz.txt");
    if (auto* events = std::get_if<std::vector<ScriptEvent>>(&parsed)) {
        if (!wellFormed(*events)) {
            std::abort();
        }
    } else if (!readable(std::get<lumidrift::ScriptError>(parsed).message)) {
        std::abort();
    }
    return 0;
}
