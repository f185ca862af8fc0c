#include "backends/desktop/PicturesFolder.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "platform/services/CappedFile.h"
#include "platform/services/Log.h"

namespace lumi {
namespace {

// The file is a few hundred bytes; this leaves room for a great many comments.
constexpr std::size_t largestUserDirs = 64 * 1024;
constexpr std::string_view assignment = "XDG_PICTURES_DIR=";
constexpr std::string_view homeVariable = "$HOME";

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// The text between the quotes with its backslashes taken out, each escaped
// character marked; nothing when the quotes do not close, or something other
// than a comment follows them.
struct Quoted {
    std::string text;
    std::string escaped;  // 'y' under each character a backslash made literal
};

std::optional<Quoted> unquote(std::string_view value) {
    if (value.empty() || value.front() != '"') {
        return std::nullopt;
    }
    Quoted quoted;
    std::size_t at = 1;
    for (; at < value.size() && value[at] != '"'; ++at) {
        bool escape = value[at] == '\\' && at + 1 < value.size();
        at += escape ? 1 : 0;
        quoted.text += value[at];
        quoted.escaped += escape ? 'y' : 'n';
    }
    if (at == value.size()) {
        return std::nullopt;
    }
    for (++at; at < value.size() && isBlank(value[at]); ++at) {
    }
    if (at < value.size() && value[at] != '#') {
        return std::nullopt;
    }
    return quoted;
}

// A shell would expand an unescaped $ or ` anywhere but in a leading $HOME;
// this reader expands nothing else, so such a value is refused.
bool expandsMore(const Quoted& value, std::size_t from) {
    for (std::size_t i = from; i < value.text.size(); ++i) {
        if ((value.text[i] == '$' || value.text[i] == '`') && value.escaped[i] == 'n') {
            return true;
        }
    }
    return false;
}

std::optional<std::filesystem::path> folderOf(const Quoted& value,
                                              const std::filesystem::path& home) {
    const std::string& text = value.text;
    if (text.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    bool underHome = text.starts_with(homeVariable) && value.escaped[0] == 'n' &&
                     (text.size() == homeVariable.size() || text[homeVariable.size()] == '/');
    std::size_t rest = underHome ? homeVariable.size() : 0;
    if (expandsMore(value, rest)) {
        return std::nullopt;
    }
    if (underHome) {
        // A user folder set to the home itself is one the user turned off.
        std::string_view below = std::string_view(text).substr(rest);
        bool disabled = below.find_first_not_of('/') == std::string_view::npos;
        if (disabled || !home.is_absolute()) {
            return std::nullopt;
        }
        return home / below.substr(below.find_first_not_of('/'));
    }
    if (!text.starts_with('/')) {
        return std::nullopt;
    }
    return std::filesystem::path(text);
}

std::optional<std::filesystem::path> userDirsFile(const DataDir::Environment& environment,
                                                  const std::filesystem::path& home) {
    const char* config = environment("XDG_CONFIG_HOME");
    if (config != nullptr && std::filesystem::path(config).is_absolute()) {
        return std::filesystem::path(config) / "user-dirs.dirs";
    }
    if (!home.is_absolute()) {
        return std::nullopt;
    }
    return home / ".config" / "user-dirs.dirs";
}

}  // namespace

std::optional<std::filesystem::path> picturesFolderIn(std::string_view userDirs,
                                                      const std::filesystem::path& home) {
    std::optional<std::filesystem::path> folder;
    while (!userDirs.empty()) {
        std::size_t end = std::min(userDirs.find('\n'), userDirs.size());
        std::string_view line = userDirs.substr(0, end);
        userDirs.remove_prefix(std::min(end + 1, userDirs.size()));
        while (!line.empty() && isBlank(line.front())) {
            line.remove_prefix(1);
        }
        if (line.starts_with(assignment)) {
            std::optional<Quoted> value = unquote(line.substr(assignment.size()));
            folder = value ? folderOf(*value, home) : std::nullopt;
        }
    }
    return folder;
}

std::optional<std::filesystem::path> xdgPicturesFolder(const DataDir::Environment& environment) {
    std::filesystem::path home = DataDir::homeFolder(environment);
    std::optional<std::filesystem::path> file = userDirsFile(environment, home);
    if (!file) {
        return std::nullopt;
    }
    // Most desktops without user folders simply have no such file.
    std::error_code missing;
    if (!std::filesystem::exists(*file, missing)) {
        return std::nullopt;
    }
    FileText read = readCappedFile(*file, largestUserDirs);
    if (!read.text) {
        log("share: cannot read %s: %s", file->c_str(), read.reason.c_str());
        return std::nullopt;
    }
    return picturesFolderIn(*read.text, home);
}

}  // namespace lumi
