#pragma once

#include <filesystem>
#include <string>
#include <vector>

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

// What differs between two dumps of the same screen on frames of other sizes
// or shapes, each read in the points of its own scene: the root's rect is the
// scene's, 640 points across, its top-left corner the origin. The nodes, their
// texts and visibility must be the same; the boxes' sizes within 4 points or
// 3 %, the more (glyphs drawn at other pixel sizes round apart), and their
// centres within 2 points and half what the sizes differ by (a text grows
// from its anchor). One line a difference; none when they match.
std::vector<std::string> sceneDifferences(const nlohmann::json& expected,
                                          const nlohmann::json& found);

}  // namespace lumidrift::testing
