#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/Geometry.h"

namespace lumidrift::testing {

// Reading the scene graph that a script's `dump` line writes: nodes with a
// "kind", a "name", a "rect" in frame pixels from the top-left corner, and
// their "children".

// The dump at the path, or a discarded value when it is missing or not JSON.
nlohmann::json readDump(const std::filesystem::path& path);

// The first node, depth first from `node` itself, whose string field holds
// the value, such as {"title", "Next"} for the button titled "Next".
const nlohmann::json* findWith(const nlohmann::json& node, const std::string& field,
                               const std::string& value);
const nlohmann::json* findNamed(const nlohmann::json& node, const std::string& name);

// The middle of a node's rect, where a finger taps it.
lumi::Vec2 middleOf(const nlohmann::json& node);

}  // namespace lumidrift::testing
