#include "engine/LevelSolver.h"

#include "data/MemoryKeyValueStore.h"
#include "engine/BreadthFirst.h"
#include "engine/InstantPlayer.h"

namespace lumidrift {

namespace {

// Collects the map characters of the cells the dot passes over or stops on.
class PathKinds final : public MoveEvents {
  public:
    explicit PathKinds(const Board& board) : board_(board) {}

    void dotMoved(const DotMove& move) override {
        CellIndex step = unitStep(move.from, move.to);
        for (CellIndex cell = move.from; cell != move.to; cell = cell + step) {
            note(cell);
        }
        note(move.to);
    }
    void dotPlaced(CellIndex cell) override { note(cell); }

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
    void note(CellIndex cell) { kinds_.push_back(codeText(board_.code(cell)).front()); }

    const Board& board_;
    std::string kinds_;
};

}  // namespace

SolveResult solveLevel(const Board& board, SolveBound bound) {
    BreadthFirst full(board, {BreadthFirst::KeyKind::Full, bound, false});
    full.run();
    SolveResult result;
    result.states = full.states();
    result.deadEnds = full.deadEnds;
    result.bounded = full.bounded;
    result.metEndlessChain = full.metEndlessChain;
    result.proven = full.proven();
    std::optional<std::vector<Direction>> solution = full.solution;
    if (!result.proven) {
        SolveBound wider{bound.states * 8, bound.bytes * 4};
        BreadthFirst forward(board, {BreadthFirst::KeyKind::Forward, wider, false});
        forward.run();
        result.metEndlessChain = result.metEndlessChain || forward.metEndlessChain;
        if (forward.proven() || !solution) {
            solution = forward.solution;
            result.proven = forward.proven();
        }
    }
    if (solution) {
        result.solvable = true;
        result.minMoves = static_cast<int>(solution->size());
        result.solution = std::move(*solution);
    }
    return result;
}

SolveResult solveFewestMoves(const Board& board, SolveBound bound) {
    BreadthFirst search(board, {BreadthFirst::KeyKind::Forward, bound, false});
    search.run();
    SolveResult result;
    result.states = search.states();
    result.deadEnds = search.deadEnds;
    result.bounded = search.bounded;
    result.metEndlessChain = search.metEndlessChain;
    result.proven = search.proven();
    if (search.solution) {
        result.solvable = true;
        result.minMoves = static_cast<int>(search.solution->size());
        result.solution = std::move(*search.solution);
    }
    return result;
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
