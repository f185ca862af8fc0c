#pragma once

#include <string>

#include "board/Board.h"
#include "engine/Trail.h"

namespace lumidrift {

// Where a level stands between moves: the board's codes, the trail and the
// dot's cell. A plain value, so that the solver can copy and compare it.
struct PlayState {
    Board board;
    Trail trail;
    CellIndex dotCell;

    // The start of a level: its untouched board, no trail, the dot on the
    // start cell.
    static PlayState start(Board board) {
        CellIndex cell = board.startCell();
        return PlayState{std::move(board), Trail{}, cell};
    }
};

// The level being played, as the progress key and the first-solve grant need it.
struct LevelIdentity {
    std::string categoryName;
    int levelId = 1;
};

}  // namespace lumidrift
