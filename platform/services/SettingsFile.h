#pragma once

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
};

// Reads the settings file. A missing file is an empty store. A file that is
// not a regular file once links are followed (a folder, a device, a pipe), or
// is larger than 64 MB, is refused with one line and kept as it is; the store
// then never saves over it this run. A file that is not a JSON object
// (damaged, cut short, not UTF-8, or some other JSON value) is moved aside
// under a name saying it is damaged, never over an earlier one, and the store
// starts empty. Temporary files left by a save that died half-way are removed;
// only names of the exact shape the save gives them are.
LoadedSettings loadSettingsFile(const std::filesystem::path& file, FailureReport& report);

// The values of a settings file's text: nothing when it is not a JSON object.
std::optional<nlohmann::json> parseSettingsText(std::string_view text);

// The file's text for the values: one JSON object, a key per line.
std::string settingsText(const nlohmann::json& values);

}  // namespace lumi
