/*
 * Makes a uniquely named temporary folder for a test, removes it when the object ends, and reads
 * and writes whole files in binary, so bytes come back as written.
 */
#include "tests/services/TempFolder.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

TempFolder::TempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "lumidrift-test-XXXXXX").string();
    // mkdtemp replaces the six X's in the buffer itself, so pattern holds the real path only after
    // this call.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    path_ = pattern;
}

// Tests may leave folders read-only; give the permissions back so that
// removing works for a user who is not root.
TempFolder::~TempFolder() {
    // Every call below takes an error code, so a failure cannot throw out of the destructor.
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(path_, error);
         it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_directory(error)) {
            // Done before the iterator moves on, which is when it opens this folder.
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, error);
        }
    }
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(path_, error);
}

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::filesystem::path& file, const std::string& contents) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << contents;
}
