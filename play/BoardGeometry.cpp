/*
 * Divides the panel's width into equal pitches of one cell and one gap, then finds cell centres
 * from the left and top edges.
 */
#include "play/BoardGeometry.h"

namespace lumidrift {

namespace {
constexpr float kGap = 10;
}

BoardGeometry BoardGeometry::fit(lumi::Size panel, int columns) {
    // With a width of 600 and 6 columns, cells are 90 wide and column centres run from 50 to 550.
    return BoardGeometry{panel.width / static_cast<float>(columns) - kGap, panel.height};
}

lumi::Vec2 BoardGeometry::getRealPositionByIndex(CellIndex cell) const {
    float pitch = cellSize + kGap;
    return {kGap / 2 + cellSize / 2 + static_cast<float>(cell.column) * pitch,
            panelHeight - static_cast<float>(cell.row) * pitch - cellSize / 2};
}

}  // namespace lumidrift
