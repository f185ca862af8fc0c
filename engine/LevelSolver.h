#pragma once

#include <cstddef>
#include <string>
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
    // The answer is certain: every position fewer moves away than the win
    // found was searched, or, with no win, every reachable position was.
    bool proven = false;
    // Distinct positions reached, the start and the won ones included, told
    // apart by the dot, the marks and every segment with its visibility
    // counter.
    std::size_t states = 0;
    // Unsolved positions among them from which no move is left.
    std::size_t deadEnds = 0;
    // The positions ran past the bound: states and deadEnds count only the
    // positions within it. Circles can bury trail under trail without end,
    // and then there is no end to the positions either.
    bool bounded = false;
    // Some swipe of the search set off a chain that never ends.
    bool metEndlessChain = false;
};

// How far a search may go: positions kept, and bytes to keep them in.
struct SolveBound {
    std::size_t states = 20000;
    std::size_t bytes = std::size_t{4} << 20;
};

// Counts every position up to the bound. When that search cannot settle the
// fewest moves, a second one over positions that play alike settles them
// within eight times the bound.
SolveResult solveLevel(const Board& board, SolveBound bound = {});

// Only the fewest moves, by the search over positions that play alike, which
// ends even where circles bury the trail without end; states and deadEnds
// then count those classes of positions.
SolveResult solveFewestMoves(const Board& board,
                             SolveBound bound = {160000, std::size_t{16} << 20});

// The swipes in the order the search tries them.
inline constexpr Direction kSearchOrder[] = {Direction::Right, Direction::Left, Direction::Up,
                                             Direction::Down};

// The special tiles a sequence of swipes passes over or stops on, as their
// map characters in the order "3456789tkl", the target left out.
std::string tileKindsOnPath(const Board& board, const std::vector<Direction>& swipes);

}  // namespace lumidrift
