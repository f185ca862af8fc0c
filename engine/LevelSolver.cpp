/*
 * Answers whether a board can be won and in how few moves by running BreadthFirst and copying its
 * figures into a SolveResult. Two searches share the work: one tells every full position apart,
 * the other merges positions that play alike, so it can settle boards the first cannot. A separate
 * replay through InstantPlayer lists the special tiles a given solution touches.
 */
#include "engine/LevelSolver.h"

#include "data/MemoryKeyValueStore.h"
#include "engine/BreadthFirst.h"
#include "engine/InstantPlayer.h"
#include "engine/PathCells.h"

namespace lumidrift {

namespace {

// Collects the map characters of the cells the dot passes over or stops on.
class PathKinds final : public PathCells {
  public:
    explicit PathKinds(const Board& board) : board_(board) {}

    // Walks the fixed list rather than the noted cells, so a kind met five times appears once and
    // the order never depends on the path.
    std::string kinds() const {
        std::string found;
        for (char kind : std::string_view("3456789tkl")) {
            if (kinds_.find(kind) != std::string::npos) {
                found.push_back(kind);
            }
        }
        return found;
    }

  private:
    void note(CellIndex cell) override { kinds_.push_back(codeText(board_.code(cell)).front()); }

    // The caller's board, not the copy the player changes, so a cell is read by its original tile
    // even once the trail covers it.
    const Board& board_;
    std::string kinds_;
};

// The figures of one search; the fewest moves are its own.
SolveResult resultOf(BreadthFirst& search) {
    SolveResult result;
    result.states = search.states();
    result.deadEnds = search.deadEnds;
    result.bounded = search.bounded;
    result.metEndlessChain = search.metEndlessChain;
    result.proven = search.proven();
    if (search.solution) {
        result.solvable = true;
        result.minMoves = static_cast<int>(search.solution->size());
        // Moved out last, after proven() and the length have been read from the search.
        result.solution = std::move(*search.solution);
    }
    return result;
}

}  // namespace

SolveResult solveLevel(const Board& board, SolveBound bound) {
    BreadthFirst full(board, {BreadthFirst::KeyKind::Full, bound, false});
    full.run();
    SolveResult result = resultOf(full);
    if (!result.proven) {
        // With the default bound this allows 160000 positions and 16 MiB. The states, deadEnds and
        // bounded of the full search are kept, since this search counts classes of positions
        // instead.
        SolveResult forward = solveFewestMoves(board, {bound.states * 8, bound.bytes * 4});
        result.metEndlessChain = result.metEndlessChain || forward.metEndlessChain;
        // An unproven forward answer replaces only a missing one; a win the full search already
        // found stands.
        if (forward.proven || !result.solvable) {
            result.solvable = forward.solvable;
            result.minMoves = forward.minMoves;
            result.solution = std::move(forward.solution);
            result.proven = forward.proven;
        }
    }
    return result;
}

SolveResult solveFewestMoves(const Board& board, SolveBound bound) {
    BreadthFirst search(board, {BreadthFirst::KeyKind::Forward, bound, false});
    search.run();
    return resultOf(search);
}

std::string tileKindsOnPath(const Board& board, const std::vector<Direction>& swipes) {
    MemoryKeyValueStore settings;
    PathKinds kinds(board);
    InstantPlayer player(PlayState::start(board), settings, LevelIdentity{}, &kinds);
    for (Direction swipe : swipes) {
        if (player.swipe(swipe).rest != InstantPlayer::Rest::Settled) {
            break;
        }
    }
    return kinds.kinds();
}

}  // namespace lumidrift
