#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/services/DurableFile.h"

namespace lumi {

// Writes a file the user named (a screenshot, a scene dump): the folders on
// its path are made, and the file appears whole or not at all, through
// replaceFileDurably. Only a regular file is replaced: renaming over a device
// such as /dev/full would swap the device for the file.
std::optional<FileError> writeOutputFile(const std::filesystem::path& file,
                                         std::string_view contents);

}  // namespace lumi
