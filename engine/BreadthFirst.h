#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/LevelSolver.h"
#include "engine/StateCoder.h"
#include "engine/StateTable.h"

namespace lumidrift {

// The cells of a board one swipe's chain of moves passed over or stopped on,
// by their offset row by row. Boards the analysis serves have at most this
// many cells.
inline constexpr std::size_t kMaxTrackedCells = 256;
using CellSet = std::bitset<kMaxTrackedCells>;

// The breadth-first search behind the solver and the analysis of a level's
// minimal solutions. Positions are numbered in the order they are met, so
// the numbers rise with the moves it takes to reach them and the table of
// positions is the search's frontier as well.
class BreadthFirst {
  public:
    // Full tells positions apart by everything; Forward only by what the
    // forward moves from them depend on.
    enum class KeyKind { Full, Forward };

    static constexpr std::uint32_t kNone = StateTable::kAbsent;
    static constexpr int kNever = std::numeric_limits<int>::max();

    struct Arrival {
        std::uint32_t parent;
        Direction swipe;
        int depth;
        bool won;
    };

    // A move from a position one move deeper, to a kept position or to the
    // target, with the cells it touched; kept only when asked for.
    struct Move {
        std::uint32_t from;
        std::uint32_t to;
        CellSet cells;
    };

    // Where one swipe from a position leads: a kept position, the target
    // (kWon), or nowhere (kNone: it moved nothing forward, took a move back,
    // set off an endless chain or led past the bound).
    static constexpr std::uint32_t kWon = kNone - 1;
    struct Step {
        std::uint32_t to = kNone;
        CellSet cells;
    };
    // Per position, one step for each swipe in kSearchOrder.
    using Steps = std::array<Step, 4>;

    struct Options {
        KeyKind kind = KeyKind::Full;
        SolveBound bound;
        // Keep the moves into the next depth, and stop at the first win's.
        bool keepMoves = false;
        // Keep every swipe's step from every position, won ones included
        // (where every step leads nowhere).
        bool keepSteps = false;
    };

    BreadthFirst(const Board& board, Options options);

    void run();

    std::optional<std::vector<Direction>> solution;
    std::size_t deadEnds = 0;
    bool bounded = false;
    // The fewest moves of a position the bound kept out.
    int firstDropDepth = kNever;
    bool metEndlessChain = false;
    std::vector<Arrival> arrivals;
    std::vector<Move> moves;
    std::vector<Steps> steps;

    std::size_t states() const { return table_.size(); }
    // Every position short of the win's depth was searched, or, without a
    // win, every reachable one: a shorter win would have needed a position
    // the bound kept out.
    bool proven() const;

  private:
    void expand(std::uint32_t id);
    std::uint32_t keep(const PlayState& state, const Arrival& arrival);
    std::vector<Direction> pathTo(const Arrival& last) const;

    const Board& board_;
    StateCoder coder_;
    Options options_;
    StateTable table_;
    std::vector<std::uint8_t> full_;
    std::vector<std::uint8_t> forward_;
};

}  // namespace lumidrift
