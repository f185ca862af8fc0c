#pragma once

#include "platform/base/Geometry.h"

namespace lumidrift {

// Where the level screen puts its buttons: a square-ish grid, filled row by
// row from the top left, in a panel of a given size.
struct LevelGrid {
    int columns = 0;
    int rows = 0;
    // Space between the cells and the panel's edges; the step from one cell to
    // the next is always the cell size plus 10.
    float spacing = 10;
    float cellSize = 0;

    // The smallest square that holds `levels` cells, cut to the rows needed.
    // No levels give an empty grid.
    static LevelGrid forLevels(int levels, lumi::Size panel, bool tablet);

    // The centre of the cell at a zero-based level index, in the panel.
    lumi::Vec2 centre(int index, lumi::Size panel) const;
};

// What a level button shows, from its index and the category's progress.
enum class LevelState { Finished, Next, Locked };

LevelState levelState(int index, int solved);

}  // namespace lumidrift
