#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/services/DataDir.h"

namespace lumi {

// The folder a desktop user keeps pictures in, as the desktop's user folders
// name it: XDG_PICTURES_DIR in $XDG_CONFIG_HOME/user-dirs.dirs, else in
// ~/.config/user-dirs.dirs. Nothing when neither file names one, when it is
// disabled (set to $HOME itself), or when the value is not an absolute path
// or one under $HOME. The file is read as text, never run: $HOME is the only
// variable taken, and a value naming any other is refused.
std::optional<std::filesystem::path> xdgPicturesFolder(const DataDir::Environment& environment);

// The same from the text of a user-dirs.dirs file; the last assignment counts.
std::optional<std::filesystem::path> picturesFolderIn(std::string_view userDirs,
                                                      const std::filesystem::path& home);

}  // namespace lumi
