/*
 * Makes a uniquely named folder on disk and takes it away again with its contents. Both the
 * destructor and empty() first run makeRemovable, since entries cannot be deleted from a folder
 * its owner may not write to. The two file helpers at the end work on any path and need no
 * TempFolder.
 */
#include "testing/TempFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

TempFolder::TempFolder() : TempFolder(fs::temp_directory_path()) {}

TempFolder::TempFolder(const fs::path& parent) {
    // mkdtemp overwrites the X's in place with the name it chose, so the pattern must be a
    // writable string and becomes the path only afterwards.
    std::string pattern = (parent / "lumidrift-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder in " + parent.string() + ": " +
                                 std::generic_category().message(errno));
    }
    path_ = pattern;
}

namespace {

// Tests may leave folders read-only; give the permissions back so that
// removing works for a user who is not root.
void makeRemovable(const fs::path& folder) {
    std::error_code error;
    // The top folder comes first, because the walk below cannot list a folder it may not read.
    // Likewise each subfolder is opened up when visited, before the increment descends into it.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, error);
    for (auto it = fs::recursive_directory_iterator(folder, error);
         it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_directory(error)) {
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
        }
    }
}

}  // namespace

TempFolder::~TempFolder() {
    makeRemovable(path_);
    // With an error code, a failed removal does not throw out of the destructor, which would end
    // the program.
    std::error_code error;
    fs::remove_all(path_, error);
}

void TempFolder::empty() const {
    makeRemovable(path_);
    for (const auto& entry : fs::directory_iterator(path_)) {
        fs::remove_all(entry.path());
    }
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const fs::path& file, const std::string& contents) {
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path());
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << contents;
    // A failed open also leaves the stream in a failed state, so this one check covers opening,
    // writing and flushing.
    if (!out.flush()) {
        throw std::runtime_error("cannot write " + file.string());
    }
}
