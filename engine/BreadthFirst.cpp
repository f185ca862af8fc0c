/*
 * Plays four swipes from each unwon position on an InstantPlayer and collects the positions they
 * lead to. The constructor stores the start as number 0, run walks the numbers upward, and expand
 * hands each result to keep, which appends a new position for run to reach later. The table and
 * arrivals grow in step, so one number indexes both. One call of run does the whole search; a
 * second would append steps and moves again.
 */
#include "engine/BreadthFirst.h"

#include <algorithm>

#include "data/MemoryKeyValueStore.h"
#include "engine/InstantPlayer.h"
#include "engine/PathCells.h"

namespace lumidrift {

namespace {

// Collects the cells the dot passes over or stops on.
class TouchedCells final : public PathCells {
  public:
    explicit TouchedCells(int columns) : columns_(columns) {}

    CellSet cells;

  private:
    void note(CellIndex cell) override {
        auto offset = static_cast<std::size_t>(cell.row * columns_ + cell.column);
        if (offset < kMaxTrackedCells) {
            cells.set(offset);
        }
    }

    int columns_;
};

}  // namespace

BreadthFirst::BreadthFirst(const Board& board, Options options)
    : board_(board), coder_(board), options_(options) {
    keep(PlayState::start(board), {kNone, Direction::Right, 0, false});
}

bool BreadthFirst::proven() const {
    if (!solution) {
        return !bounded;
    }
    // A position dropped at depth d could win at d + 1 at the earliest. With a 5-move solution,
    // one dropped at depth 4 hides nothing shorter, while one dropped at depth 3 could hide a
    // 4-move win.
    return firstDropDepth >= static_cast<int>(solution->size()) - 1;
}

void BreadthFirst::run() {
    for (std::uint32_t id = 0; id < table_.size(); ++id) {
        if (options_.keepMoves && solution &&
            arrivals[id].depth >= static_cast<int>(solution->size())) {
            break;
        }
        if (!arrivals[id].won) {
            expand(id);
        } else if (options_.keepSteps) {
            // An empty entry keeps steps indexed by position number.
            steps.emplace_back();
        }
    }
}

void BreadthFirst::expand(std::uint32_t id) {
    // Trial moves never take anything back, so they leave nothing in the
    // store that another trial would read.
    MemoryKeyValueStore settings;
    const PlayState state = coder_.decode(table_.body(id));
    int found = 0;
    bool tracked = options_.keepMoves || options_.keepSteps;
    Steps out;
    for (std::size_t i = 0; i < out.size(); ++i) {
        Direction swipe = kSearchOrder[i];
        TouchedCells touched(board_.columns());
        InstantPlayer player(state, settings, LevelIdentity{}, tracked ? &touched : nullptr);
        InstantPlayer::Outcome outcome = player.swipe(swipe);
        if (outcome.rest == InstantPlayer::Rest::Endless) {
            metEndlessChain = true;
            continue;
        }
        if (!outcome.movedForward()) {
            continue;
        }
        ++found;
        bool won = outcome.rest == InstantPlayer::Rest::Won;
        Arrival arrival{id, swipe, arrivals[id].depth + 1, won};
        if (won && !solution) {
            solution = pathTo(arrival);
        }
        std::uint32_t to = keep(player.engine().state(), arrival);
        // A position already met at an equal or smaller depth than this one's is no step deeper,
        // so the move to it is left out.
        if (options_.keepMoves && to != kNone && arrivals[to].depth == arrival.depth) {
            moves.push_back({id, to, touched.cells});
        }
        out[i] = {won ? kWon : to, touched.cells};
    }
    if (options_.keepSteps) {
        steps.push_back(out);
    }
    if (found == 0) {
        ++deadEnds;
    }
}

std::uint32_t BreadthFirst::keep(const PlayState& state, const Arrival& arrival) {
    full_.clear();
    coder_.encodeFull(state, full_);
    const std::vector<std::uint8_t>* key = &full_;
    if (options_.kind == KeyKind::Forward) {
        forward_.clear();
        coder_.encodeForward(state, forward_);
        key = &forward_;
    }
    // Looked up before the bound is tested, so a full table still recognises the positions it
    // holds.
    if (std::uint32_t known = table_.find(*key); known != kNone) {
        return known;
    }
    if (table_.size() >= options_.bound.states || table_.bytes() >= options_.bound.bytes) {
        bounded = true;
        firstDropDepth = std::min(firstDropDepth, arrival.depth);
        return kNone;
    }
    std::span<const std::uint8_t> body;
    if (options_.kind == KeyKind::Forward) {
        // The full encoding goes along as the body, for expand to decode.
        body = full_;
    }
    arrivals.push_back(arrival);
    return table_.add(*key, body);
}

std::vector<Direction> BreadthFirst::pathTo(const Arrival& last) const {
    std::vector<Direction> path{last.swipe};
    // Stops before the start, whose swipe is only a placeholder. The swipes are gathered last
    // first, then reversed.
    for (std::uint32_t id = last.parent; arrivals[id].parent != kNone; id = arrivals[id].parent) {
        path.push_back(arrivals[id].swipe);
    }
    return {path.rbegin(), path.rend()};
}

}  // namespace lumidrift
