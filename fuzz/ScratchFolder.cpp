/*
 * Makes a uniquely named folder, fills and clears it during a run, and removes it in the
 * destructor.
 */
#include "fuzz/ScratchFolder.h"

#include <stdlib.h>

#include <cstdlib>
#include <fstream>

namespace lumi::testing {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder(const std::string& prefix) {
    std::string name = (fs::current_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the six X's in place, so it needs name's own writable buffer.
    if (::mkdtemp(name.data()) == nullptr) {
        std::abort();
    }
    path_ = name;
}

ScratchFolder::~ScratchFolder() {
    std::error_code error;
    // With the error code, a failed removal does not throw out of the destructor.
    fs::remove_all(path_, error);
}

void ScratchFolder::empty() const {
    for (const auto& entry : fs::directory_iterator(path_)) {
        fs::remove_all(entry.path());
    }
}

void ScratchFolder::writeFile(const fs::path& relative, const std::uint8_t* data,
                              std::size_t size) const {
    fs::path file = path_ / relative;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Buffered bytes may fail only here; a failed open is caught too.
    if (!out.flush()) {
        std::abort();
    }
}

}  // namespace lumi::testing
