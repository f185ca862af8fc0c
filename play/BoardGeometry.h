#pragma once

#include "board/CellIndex.h"
#include "platform/base/Geometry.h"

namespace lumidrift {

// Where the cells of a board sit inside the board panel: square cells 10
// points apart, the outer columns 5 points from the panel's sides, the top
// row against the panel's top edge and rows going down.
struct BoardGeometry {
    float cellSize = 0;
    float panelHeight = 0;

    // Only the panel's width sizes the cells.
    static BoardGeometry fit(lumi::Size panel, int columns);

    // The centre of a cell, in the panel's space.
    lumi::Vec2 getRealPositionByIndex(CellIndex cell) const;
};

}  // namespace lumidrift
