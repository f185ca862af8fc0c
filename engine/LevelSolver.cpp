#include "engine/LevelSolver.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "data/MemoryKeyValueStore.h"
#include "engine/InstantPlayer.h"
#include "engine/StateCoder.h"
#include "engine/StateTable.h"

namespace lumidrift {

namespace {

constexpr std::uint32_t kNoParent = StateTable::kAbsent;
constexpr int kNever = std::numeric_limits<int>::max();

enum class KeyKind { Full, Forward };

// How the search reached a position.
struct Arrival {
    std::uint32_t parent;
    Direction swipe;
    int depth;
    bool won;
};

struct Search {
    std::optional<std::vector<Direction>> solution;
    std::size_t states = 0;
    std::size_t deadEnds = 0;
    bool bounded = false;
    // The fewest moves of a position the bound kept out.
    int firstDropDepth = kNever;
    bool metEndlessChain = false;

    // Every position short of the win's depth was searched: a shorter win
    // would have needed one the bound kept out.
    bool proven() const {
        if (!solution) {
            return !bounded;
        }
        return firstDropDepth >= static_cast<int>(solution->size()) - 1;
    }
};

class BreadthFirst {
  public:
    BreadthFirst(const Board& board, KeyKind kind, SolveBound bound)
        : coder_(board), kind_(kind), bound_(bound) {
        keep(PlayState::start(board), {kNoParent, Direction::Right, 0, false});
    }

    Search run() {
        for (std::uint32_t id = 0; id < table_.size(); ++id) {
            if (!arrivals_[id].won) {
                expand(id);
            }
        }
        search_.states = table_.size();
        return std::move(search_);
    }

  private:
    void expand(std::uint32_t id) {
        const PlayState state = coder_.decode(table_.body(id));
        int moves = 0;
        for (Direction swipe : kSearchOrder) {
            InstantPlayer player(state, settings_, LevelIdentity{});
            InstantPlayer::Outcome outcome = player.swipe(swipe);
            if (outcome.rest == InstantPlayer::Rest::Endless) {
                search_.metEndlessChain = true;
                continue;
            }
            if (!outcome.movedForward()) {
                continue;
            }
            ++moves;
            bool won = outcome.rest == InstantPlayer::Rest::Won;
            Arrival arrival{id, swipe, arrivals_[id].depth + 1, won};
            if (won && !search_.solution) {
                search_.solution = pathTo(arrival);
            }
            keep(player.engine().state(), arrival);
        }
        if (moves == 0) {
            ++search_.deadEnds;
        }
    }

    void keep(const PlayState& state, const Arrival& arrival) {
        full_.clear();
        coder_.encodeFull(state, full_);
        const std::vector<std::uint8_t>* key = &full_;
        if (kind_ == KeyKind::Forward) {
            forward_.clear();
            coder_.encodeForward(state, forward_);
            key = &forward_;
        }
        if (table_.find(*key) != StateTable::kAbsent) {
            return;
        }
        if (table_.size() >= bound_.states || table_.bytes() >= bound_.bytes) {
            search_.bounded = true;
            search_.firstDropDepth = std::min(search_.firstDropDepth, arrival.depth);
            return;
        }
        std::span<const std::uint8_t> body;
        if (kind_ == KeyKind::Forward) {
            body = full_;
        }
        table_.add(*key, body);
        arrivals_.push_back(arrival);
    }

    std::vector<Direction> pathTo(const Arrival& last) const {
        std::vector<Direction> path{last.swipe};
        for (std::uint32_t id = last.parent; arrivals_[id].parent != kNoParent;
             id = arrivals_[id].parent) {
            path.push_back(arrivals_[id].swipe);
        }
        return {path.rbegin(), path.rend()};
    }

    StateCoder coder_;
    KeyKind kind_;
    SolveBound bound_;
    StateTable table_;
    std::vector<Arrival> arrivals_;
    Search search_;
    // Trial moves never take anything back, so they leave nothing in the
    // store that another trial would read.
    MemoryKeyValueStore settings_;
    std::vector<std::uint8_t> full_;
    std::vector<std::uint8_t> forward_;
};

// Collects the cells the dot passes over or stops on.
class PathCells final : public MoveEvents {
  public:
    explicit PathCells(const Board& board) : board_(board) {}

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
    void note(CellIndex cell) {
        std::string_view text = codeText(board_.code(cell));
        if (!text.empty()) {
            kinds_.push_back(text.front());
        }
    }

    const Board& board_;
    std::string kinds_;
};

}  // namespace

SolveResult solveLevel(const Board& board, SolveBound bound) {
    Search full = BreadthFirst(board, KeyKind::Full, bound).run();
    SolveResult result;
    result.states = full.states;
    result.deadEnds = full.deadEnds;
    result.bounded = full.bounded;
    result.metEndlessChain = full.metEndlessChain;
    result.proven = full.proven();
    std::optional<std::vector<Direction>> solution = full.solution;
    if (!result.proven) {
        SolveBound wider{bound.states * 8, bound.bytes * 4};
        Search forward = BreadthFirst(board, KeyKind::Forward, wider).run();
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

std::string tileKindsOnPath(const Board& board, const std::vector<Direction>& swipes) {
    MemoryKeyValueStore settings;
    PathCells cells(board);
    InstantPlayer player(PlayState::start(board), settings, LevelIdentity{}, &cells);
    for (Direction swipe : swipes) {
        if (player.swipe(swipe).rest != InstantPlayer::Rest::Settled) {
            break;
        }
    }
    return cells.kinds();
}

}  // namespace lumidrift
