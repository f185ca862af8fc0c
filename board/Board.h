#pragma once

#include <string_view>
#include <vector>

#include "board/CellCode.h"
#include "board/CellIndex.h"

namespace lumidrift {

// The board of one level while it is played: a code per cell, built from the
// map string and rewritten only by marking or unmarking a trail segment and
// by opening or closing the locks. It knows nothing of drawing.
class Board {
  public:
    // Builds the board of a map that has passed findMapProblem: each map
    // character becomes the starting code of its cell.
    static Board fromMap(std::string_view map, int rows, int columns);

    int rows() const { return rows_; }
    int columns() const { return columns_; }

    // The dot starts on the left cell of the bottom row, whatever it holds.
    CellIndex startCell() const { return {rows_ - 1, 0}; }

    bool isOnBoard(CellIndex cell) const;

    // The code of a cell on the board.
    CellCode code(CellIndex cell) const;

    // Marks (unmark false) or clears (unmark true) every cell of the straight
    // run between the two cells, both ends included.
    void changeLine(CellIndex from, CellIndex to, bool unmark);

    // Opens or closes every lock: the cells that held "l" in the map.
    void setLocksOpen(bool open);

    // The cells that held "k" and "l" in the map, row by row.
    const std::vector<CellIndex>& keyCells() const { return keyCells_; }
    const std::vector<CellIndex>& lockCells() const { return lockCells_; }

    // False exactly for walls and stuck tiles: a dot coming off a circle does
    // not run on into either.
    bool isMoveableTile(CellIndex cell) const;

    // The first other teleport in row-major order, or kNoCell.
    CellIndex findAnotherTeleport(CellIndex cell) const;

    // Every code, row by row: a compact picture of the board for comparing
    // and remembering positions.
    const std::vector<CellCode>& cells() const { return cells_; }

  private:
    Board(int rows, int columns);

    std::size_t offsetOf(CellIndex cell) const;
    CellCode& at(CellIndex cell) { return cells_[offsetOf(cell)]; }

    int rows_;
    int columns_;
    std::vector<CellCode> cells_;
    std::vector<CellIndex> keyCells_;
    std::vector<CellIndex> lockCells_;
};

}  // namespace lumidrift
