/*
 * Turns resource names into paths of existing files by trying the search paths in order, reads
 * whole files through that lookup, and maps shared-storage paths for writing. No result is kept,
 * so each lookup asks the file system again and follows a changed search path at once.
 */
#include "platform/director/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace lumi {

namespace fs = std::filesystem;

void FileUtils::addSearchPath(const std::string& path, bool front) {
    if (front) {
        searchPaths_.insert(searchPaths_.begin(), path);
    } else {
        searchPaths_.push_back(path);
    }
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) {
        return {};
    }
    // Passing an error_code makes a check that fails count as not found instead of throwing.
    std::error_code error;
    fs::path asGiven(name);
    if (asGiven.is_absolute()) {
        return fs::is_regular_file(asGiven, error) ? name : std::string{};
    }
    for (const std::string& searchPath : searchPaths_) {
        fs::path base(searchPath);
        if (base.is_relative()) {
            base = fs::path(root_) / base;
        }
        fs::path candidate = base / asGiven;
        if (fs::is_regular_file(candidate, error)) {
            return candidate.lexically_normal().string();
        }
    }
    return {};
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

std::optional<std::string> FileUtils::writablePath(const std::string& path) const {
    // The slash in the prefix keeps a sibling such as "/sdcard2/a.png" from counting as shared.
    bool shared = path == "/sdcard" || path.starts_with("/sdcard/");
    if (!shared || !mapper_) {
        return path;
    }
    return mapper_(path);
}

}  // namespace lumi
