#pragma once

#include <cstddef>
#include <vector>

#include "board/Board.h"

namespace lumidrift {

// What a breadth-first search over the player's swipes finds on a board.
// A swipe that moves nothing, or that takes a move back, is not a move; nor is
// one that sets off a chain that never ends.
struct SolveResult {
    bool solvable = false;
    // The fewest moves that reach the target, and one such sequence.
    int minMoves = 0;
    std::vector<Direction> solution;
    // Distinct unsolved positions reached, the start included, told apart by
    // the dot, every code and every segment with its visibility counter.
    std::size_t states = 0;
    // Those of them from which no move is left.
    std::size_t deadEnds = 0;
    // The positions ran past the bound: states and deadEnds count only the
    // positions within it. minMoves and the solution are exact all the same.
    bool bounded = false;
    // Some swipe of the search set off a chain that never ends.
    bool metEndlessChain = false;
};

// Boards with two circles can bury trail under trail without end, so the
// count of distinct positions has no limit there.
inline constexpr std::size_t kDefaultStateBound = 20000;

SolveResult solveLevel(const Board& board, std::size_t stateBound = kDefaultStateBound);

// The swipes in the order the search tries them.
inline constexpr Direction kSearchOrder[] = {Direction::Right, Direction::Left, Direction::Up,
                                             Direction::Down};

}  // namespace lumidrift
