#include "engine/LevelSolver.h"

#include <limits>
#include <optional>
#include <queue>
#include <string>
#include <unordered_set>

#include "data/MemoryKeyValueStore.h"
#include "engine/InstantPlayer.h"
#include "engine/PositionKey.h"

namespace lumidrift {

namespace {

using PositionKeyFn = std::string (*)(const PlayState&);

constexpr std::size_t kNoParent = std::numeric_limits<std::size_t>::max();

// How the search reached a position: from which position, by which swipe.
struct Step {
    std::size_t parent;
    Direction swipe;
};

struct Search {
    std::optional<std::vector<Direction>> solution;
    std::size_t states = 0;
    std::size_t deadEnds = 0;
    bool bounded = false;
    bool metEndlessChain = false;
};

std::vector<Direction> pathTo(const std::vector<Step>& steps, std::size_t node, Direction last) {
    std::vector<Direction> path{last};
    for (; steps[node].parent != kNoParent; node = steps[node].parent) {
        path.push_back(steps[node].swipe);
    }
    return {path.rbegin(), path.rend()};
}

// Breadth first, so the first win found is one of the shortest. Positions
// past the bound are not searched from, but the moves into them still count.
Search breadthFirst(const Board& board, PositionKeyFn keyOf, std::size_t bound) {
    Search search;
    // Trial moves never take anything back, so they leave nothing in the
    // store that another trial would read.
    MemoryKeyValueStore settings;
    std::vector<Step> steps{{kNoParent, Direction::Right}};
    std::unordered_set<std::string> seen;
    std::queue<std::pair<PlayState, std::size_t>> frontier;

    PlayState start = PlayState::start(board);
    seen.insert(keyOf(start));
    frontier.emplace(std::move(start), 0);
    while (!frontier.empty()) {
        auto [state, node] = std::move(frontier.front());
        frontier.pop();
        int moves = 0;
        for (Direction swipe : kSearchOrder) {
            InstantPlayer player(state, settings, LevelIdentity{});
            InstantPlayer::Outcome outcome = player.swipe(swipe);
            if (outcome.rest == InstantPlayer::Rest::Endless) {
                search.metEndlessChain = true;
                continue;
            }
            if (!outcome.movedForward()) {
                continue;
            }
            ++moves;
            if (outcome.rest == InstantPlayer::Rest::Won) {
                if (!search.solution) {
                    search.solution = pathTo(steps, node, swipe);
                }
                continue;
            }
            std::string key = keyOf(player.engine().state());
            if (seen.contains(key)) {
                continue;
            }
            if (seen.size() >= bound) {
                search.bounded = true;
                continue;
            }
            seen.insert(std::move(key));
            steps.push_back({node, swipe});
            frontier.emplace(player.engine().state(), steps.size() - 1);
        }
        if (moves == 0) {
            ++search.deadEnds;
        }
    }
    search.states = seen.size();
    return search;
}

}  // namespace

SolveResult solveLevel(const Board& board, std::size_t stateBound) {
    Search full = breadthFirst(board, fullPositionKey, stateBound);
    SolveResult result;
    result.states = full.states;
    result.deadEnds = full.deadEnds;
    result.bounded = full.bounded;
    result.metEndlessChain = full.metEndlessChain;
    std::optional<std::vector<Direction>> solution = full.solution;
    if (!solution && full.bounded) {
        // Positions that differ only in buried trail play alike, and there are
        // finitely many of those: searching them settles the question.
        Search forward =
            breadthFirst(board, forwardPositionKey, std::numeric_limits<std::size_t>::max());
        solution = forward.solution;
        result.metEndlessChain = result.metEndlessChain || forward.metEndlessChain;
    }
    if (solution) {
        result.solvable = true;
        result.minMoves = static_cast<int>(solution->size());
        result.solution = std::move(*solution);
    }
    return result;
}

}  // namespace lumidrift
