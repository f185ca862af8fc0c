/*
 * Turns a level count and a panel size into a grid of square cells, and a level index into a cell
 * centre and a play state.
 */
#include "menus/LevelGrid.h"

#include <cmath>

namespace lumidrift {

namespace {

constexpr float kStep = 10;

}  // namespace

LevelGrid LevelGrid::forLevels(int levels, lumi::Size panel, bool tablet) {
    LevelGrid grid;
    grid.spacing = tablet ? 30 : 10;
    if (levels <= 0) {
        return grid;
    }
    // The truncated root goes up by one unless it is exact: 26 levels give 5, then 6 columns; 26 /
    // 6 gives 4 rows, which hold only 24, so a fifth is added.
    grid.columns = static_cast<int>(std::sqrt(static_cast<double>(levels)));
    if (grid.columns * grid.columns < levels) {
        ++grid.columns;
    }
    grid.rows = levels / grid.columns;
    if (grid.columns * grid.rows < levels) {
        ++grid.rows;
    }
    grid.cellSize = panel.width / static_cast<float>(grid.columns) - grid.spacing;
    return grid;
}

// Needs at least one column, as the index is divided by it.
lumi::Vec2 LevelGrid::centre(int index, lumi::Size panel) const {
    auto row = static_cast<float>(index / columns);
    auto column = static_cast<float>(index % columns);
    float x = static_cast<float>(static_cast<int>(spacing) / 2) + cellSize / 2 +
              column * (cellSize + kStep);
    float y = panel.height - row * (cellSize + kStep) - cellSize / 2;
    return {x, y};
}

LevelState levelState(int index, int solved) {
    if (index < solved) {
        return LevelState::Finished;
    }
    return index == solved ? LevelState::Next : LevelState::Locked;
}

}  // namespace lumidrift
