#pragma once

#include <cstdint>
#include <vector>

#include "board/Board.h"
#include "engine/LevelSolver.h"

namespace lumidrift {

// What every shortest way to the target has in common, for judging a level:
// which tiles a player must use, and which lie on no shortest way at all.
struct MinimalSolutions {
    bool solvable = false;
    // Every position fewer moves away than the target was searched.
    bool proven = false;
    int minMoves = 0;
    // How many different swipe sequences of minMoves win; at most kMany.
    std::uint64_t count = 0;
    // Per cell, row by row: passed over or stopped on by some shortest
    // solution, and by every one.
    std::vector<bool> onSome;
    std::vector<bool> onEvery;

    static constexpr std::uint64_t kMany = 1'000'000;
};

// Searches positions that play alike as one, so circles do not stop it.
// Boards of more than 256 cells are not analysed.
MinimalSolutions analyseMinimalSolutions(const Board& board,
                                         SolveBound bound = {200000, std::size_t{64} << 20});

}  // namespace lumidrift
