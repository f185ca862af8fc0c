#pragma once

#include <optional>

#include "board/CellCode.h"
#include "platform/base/Color.h"

namespace lumidrift {

// The board's colours.
inline constexpr lumi::Color3B kLightTile{215, 221, 208};
inline constexpr lumi::Color3B kDarkTile{80, 80, 80};
inline constexpr lumi::Color3B kTealTile{92, 164, 169};

// The colour of a cell's tile as the board is first drawn.
lumi::Color3B tileColor(CellCode code);

// The icon a cell's tile carries: its picture, the picture's width in points,
// the share of the cell it spans, and whether it keeps turning.
struct TileIcon {
    const char* picture;
    float pictureSize;
    float share;
    bool turns;
};
std::optional<TileIcon> tileIcon(CellCode code);

}  // namespace lumidrift
