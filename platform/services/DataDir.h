#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace lumi {

// The folder that holds everything the game writes on desktop: the settings
// store, the stand-in for the device's shared storage, shares and analytics.
// It is the program's --data-dir when given, else the XDG data folder.
class DataDir {
  public:
    // Reads one environment variable, or gives null when it is not set.
    using Environment = std::function<const char*(const char*)>;

    // A relative folder is made absolute at once, so a later change of the
    // working folder cannot move the game's data.
    explicit DataDir(const std::filesystem::path& root);

    // The folder given on the command line, or the default one when empty.
    static DataDir fromOption(const std::string& dataDirOption);

    // $XDG_DATA_HOME/lumidrift, else ~/.local/share/lumidrift. A relative
    // XDG_DATA_HOME is ignored, as the XDG rules ask.
    static std::filesystem::path defaultRoot(const Environment& environment);
    // $HOME, else the home the password database gives; empty without either.
    static std::filesystem::path homeFolder(const Environment& environment);

    const std::filesystem::path& root() const { return root_; }

    // A file directly in the folder: "settings.json", "analytics.jsonl".
    std::filesystem::path file(std::string_view name) const;

    // Creates the folder and its parents when missing.
    std::error_code ensureExists() const;

    // Creates the folder when missing and checks that the game can keep its
    // files in it. Gives nothing when it can, else the reason as a phrase for
    // a one-line message: "it is a file, not a folder", "cannot create it:
    // Permission denied", "cannot write in it: Read-only file system", "it is
    // a link to /gone, which does not exist".
    std::optional<std::string> makeUsable() const;

    // Where a path of the device's shared storage lives on desktop:
    // "/sdcard/screenshot.png" is root/sdcard/screenshot.png. Anything that is
    // not under "/sdcard", and any path with a ".." part, gives nothing: the
    // mapping never leads out of the folder.
    std::optional<std::filesystem::path> mapSharedStorage(std::string_view devicePath) const;

  private:
    std::filesystem::path root_;
};

}  // namespace lumi
