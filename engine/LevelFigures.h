#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "board/Board.h"

namespace lumidrift {

// What a level is like to play, measured on the whole graph of its
// positions, each position told apart only by what forward play from it can
// still tell apart (so a trail buried under a circle is no new position).
//
// The player these figures imagine never takes a move back: a swipe along
// the newest segment, like one that moves nothing or sets off an endless
// chain, leaves the position as it is.
struct LevelFigures {
    static constexpr double kNever = std::numeric_limits<double>::infinity();
    static constexpr std::uint64_t kMany = 1'000'000;
    // How many shortest solutions are spelled out in `shortest`.
    static constexpr std::size_t kListed = 64;

    // Every position was explored; when not, no other figure is certain.
    bool complete = false;
    bool solvable = false;
    // Some swipe sets off a chain of moves that never ends.
    bool metEndlessChain = false;
    std::size_t positions = 0;
    // Unsolved positions from which no swipe moves the dot.
    std::size_t deadEnds = 0;

    int fewestMoves = 0;
    // Different swipe sequences of fewestMoves that win; at most kMany.
    std::uint64_t shortestCount = 0;
    // The first kListed of them, in the search's order of swipes.
    std::vector<std::vector<Direction>> shortest;

    // The chance that 50 swipes, each of the four directions alike likely,
    // win.
    double randomWin50 = 0.0;
    // The moves a player who picks among the moves open at random, and
    // starts again at every dead end, needs on average to win; kNever when
    // the target cannot be reached.
    double cost = kNever;
    // The most moves a player can still make after a move that loses the
    // level, before no move is left. A ring of positions counts once round.
    int trapDepth = 0;

    // Per cell, row by row: passed over or stopped on by some shortest
    // solution, by every one, and by some play at all.
    std::vector<bool> onSome;
    std::vector<bool> onEvery;
    std::vector<bool> reached;
    // The share of the cells that are not walls on some shortest solution.
    double usedShare = 0.0;

    // Some swipe pattern of period 1 or 2 (right right ..., right up right
    // up ...) wins.
    bool periodicWin = false;
};

// Positions beyond the bound leave the figures incomplete. Boards of more
// than 256 cells are not measured. The cost of a ring of positions, whose
// futures depend on each other, is solved by elimination up to
// largestEliminated positions (it takes their square in memory), and by
// sweeps over the ring until nothing moves beyond that.
LevelFigures measureLevel(const Board& board, std::size_t positionBound = 100000,
                          std::size_t largestEliminated = 1500);

}  // namespace lumidrift
