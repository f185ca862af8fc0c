#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/services/FailureReport.h"

namespace lumi {

// What loading the settings file found.
struct LoadedSettings {
    nlohmann::json values = nlohmann::json::object();
    // False when a file is there that could not be read, or is damaged and
    // could not be moved aside: saving over it would throw it away.
    bool safeToSave = true;
    // Why it is not safe, as a phrase for the player: "the settings file is
    // larger than 64 MB".
    std::string refusal;
};

// More than any settings file the game writes could ever hold: a bigger one
// is not ours, and reading it whole would only eat the memory. The store
// never writes one either, since the next start would refuse it.
inline constexpr std::size_t maxSettingsBytes = std::size_t{64} << 20;

// The game's values are flat; this leaves room for whatever a later version
// might nest, and keeps saving and freeing a value from recursing deep.
inline constexpr int maxSettingsDepth = 16;

// The values of a settings file's text, or what is wrong with it.
struct ParsedSettings {
    std::optional<nlohmann::json> values;
    std::string problem;  // "it is not a JSON object", ...
};

// Reads the settings file. A missing file is an empty store. A file that is
// not a regular file once links are followed (a folder, a device, a pipe), or
// is larger than 64 MB, is refused with one line and kept as it is; the store
// then never saves over it this run. A file that is not a JSON object
// (damaged, cut short, not UTF-8, or some other JSON value) is moved aside
// under a name saying it is damaged, never over an earlier one, and the store
// starts empty; so is one nested deeper than maxSettingsDepth or holding a
// NUL byte, which would end the reading early. Temporary files left by a save that died half-way
// are removed; only names of the exact shape the save gives them are.
LoadedSettings loadSettingsFile(const std::filesystem::path& file, FailureReport& report);

ParsedSettings parseSettingsText(std::string_view text);

// The file's text for the values: one JSON object, a key per line, each value
// on its key's line, so the text is never much longer than what was read.
std::string settingsText(const nlohmann::json& values);

}  // namespace lumi
