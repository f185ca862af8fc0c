#include "platform/services/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace lumi {
namespace {

constexpr std::string_view sharedStorageRoot = "/sdcard";

// The parts of the path after "/sdcard", or nothing when one of them could
// climb out of the folder or the text cannot be a file name at all.
std::optional<std::vector<std::string_view>> safeParts(std::string_view rest) {
    if (rest.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    std::vector<std::string_view> parts;
    while (!rest.empty()) {
        std::size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        if (part == "..") {
            return std::nullopt;
        }
        if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
    }
    return parts;
}

// The first link on the way to the folder that leads nowhere, the folder
// itself included: creating through it would fail with a bare "File exists".
std::optional<std::filesystem::path> danglingLinkOnPath(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::path walked;
    for (const std::filesystem::path& part : folder) {
        walked /= part;
        if (std::filesystem::is_symlink(std::filesystem::symlink_status(walked, error)) &&
            !std::filesystem::exists(std::filesystem::status(walked, error))) {
            return walked;
        }
    }
    return std::nullopt;
}

std::string danglingLinkReason(const std::filesystem::path& folder,
                               const std::filesystem::path& link) {
    std::error_code error;
    std::string target = std::filesystem::read_symlink(link, error).string();
    std::string what = link == folder ? std::string("it") : link.string();
    return what + " is a link to " + target + ", which does not exist";
}

}  // namespace

DataDir::DataDir(const std::filesystem::path& root) : root_(std::filesystem::absolute(root)) {}

DataDir DataDir::fromOption(const std::string& dataDirOption) {
    if (!dataDirOption.empty()) {
        return DataDir(dataDirOption);
    }
    return DataDir(defaultRoot([](const char* name) { return std::getenv(name); }));
}

std::filesystem::path DataDir::homeFolder(const Environment& environment) {
    const char* home = environment("HOME");
    if (home != nullptr && *home != '\0') {
        return home;
    }
    // Without HOME (started by a service manager, say) the password database
    // still knows where the user's home is.
    const passwd* entry = ::getpwuid(::getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

std::filesystem::path DataDir::defaultRoot(const Environment& environment) {
    const char* xdg = environment("XDG_DATA_HOME");
    if (xdg != nullptr && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / "lumidrift";
    }
    std::filesystem::path home = homeFolder(environment);
    if (home.empty()) {
        return std::filesystem::path("lumidrift-data");
    }
    return home / ".local" / "share" / "lumidrift";
}

std::filesystem::path DataDir::file(std::string_view name) const {
    return root_ / name;
}

std::error_code DataDir::ensureExists() const {
    std::error_code error;
    std::filesystem::create_directories(root_, error);
    return error;
}

std::optional<std::string> DataDir::makeUsable() const {
    if (std::optional<std::filesystem::path> link = danglingLinkOnPath(root_)) {
        return danglingLinkReason(root_, *link);
    }
    std::error_code error;
    std::filesystem::file_status status = std::filesystem::status(root_, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
        return std::filesystem::is_regular_file(status) ? "it is a file, not a folder"
                                                        : "it is not a folder";
    }
    if (std::error_code created = ensureExists()) {
        return "cannot create it: " + created.message();
    }
    // Asked of the system rather than read from the mode bits, so that a
    // read-only mount, access lists and root's rights all count.
    if (::access(root_.c_str(), W_OK | X_OK) != 0) {
        return std::string("cannot write in it: ") + std::strerror(errno);
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> DataDir::mapSharedStorage(std::string_view devicePath) const {
    if (!devicePath.starts_with(sharedStorageRoot)) {
        return std::nullopt;
    }
    std::string_view rest = devicePath.substr(sharedStorageRoot.size());
    if (!rest.empty() && rest.front() != '/') {
        return std::nullopt;
    }
    std::optional<std::vector<std::string_view>> parts = safeParts(rest);
    if (!parts) {
        return std::nullopt;
    }
    std::filesystem::path mapped = root_ / "sdcard";
    for (std::string_view part : *parts) {
        mapped /= part;
    }
    return mapped;
}

}  // namespace lumi
