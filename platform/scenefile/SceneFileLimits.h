#pragma once

#include <cstddef>

namespace lumi {

// What a scene file may ask for. A screen is 640 design points wide and about
// 1136 high; values far beyond these are typing mistakes or attacks, and
// refusing them keeps a bad file from taking the renderer down.

// Lengths in points (sizes, positions, margins, text areas, cap insets): over
// fourteen design heights, more than any slide-in needs, and the largest
// texture side graphics drivers commonly take.
inline constexpr float kMaxSceneLength = 16384;
// Scales, anchors and layout fractions: a 10-point dot at 64 times spans
// the design width.
inline constexpr float kMaxSceneScale = 64;
// Font sizes in points: one glyph of 1024 points is taller than the design
// width, so a larger one is never legible.
inline constexpr float kMinSceneFontSize = 1;
inline constexpr float kMaxSceneFontSize = 1024;
// Nodes nested in nodes: the tree builder and every pass over the tree
// recurse once a level. Screens nest a handful deep.
inline constexpr int kMaxSceneNesting = 256;
// Nodes in one file: screens have dozens; the tree takes time that grows
// faster than the node count to build and tear down.
inline constexpr int kMaxSceneNodes = 10000;
// JSON arrays and objects nested in each other. A node level takes two (its
// object and its children array), so every file within the node nesting
// limit stays within this one.
inline constexpr int kMaxSceneJsonDepth = 1024;
// What the nodes that draw cover, each counted up to one design screen (the
// drawing is cut to the frame), in screens: the software renderer takes
// about 8 ms for a screen of blended picture, so this much is half a second
// a frame. Screens cover a few.
inline constexpr float kMaxSceneDrawnScreens = 64;
inline constexpr float kSceneScreenArea = 640.0f * 1136.0f;
// The file itself: screens are a few kilobytes.
inline constexpr std::size_t kMaxSceneFileBytes = 16 * 1024 * 1024;

}  // namespace lumi
