#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lumi {

// Finds resources by relative name ("audio/tap.mp3") in a list of search
// paths, tried in order. Relative search paths are taken from the search root,
// which the program sets to the folder that holds the resources.
class FileUtils {
  public:
    void setSearchRoot(const std::string& root) { root_ = root; }
    const std::string& getSearchRoot() const { return root_; }
    void addSearchPath(const std::string& path, bool front = false);
    void setSearchPaths(std::vector<std::string> paths) { searchPaths_ = std::move(paths); }
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // The first existing file for the name; an absolute name stands for itself.
    // Empty when nothing is found.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }
    // The whole file found for the name; nothing when it is missing or unreadable.
    std::optional<std::string> getStringFromFile(const std::string& name) const;

    // The device's shared storage ("/sdcard/...") lives somewhere else on each
    // platform. The program sets where; a path the mapper refuses (one that
    // would leave that folder) gives nothing. Other paths stand for themselves.
    using SharedStorageMapper = std::function<std::optional<std::string>(const std::string&)>;
    void setSharedStorageMapper(SharedStorageMapper mapper) { mapper_ = std::move(mapper); }
    std::optional<std::string> writablePath(const std::string& path) const;

  private:
    SharedStorageMapper mapper_;
    std::string root_;
    std::vector<std::string> searchPaths_;
};

}  // namespace lumi
