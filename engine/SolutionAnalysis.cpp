/*
 * Finds how many shortest solutions a board has and which cells some or all of them use. A
 * breadth-first search records its moves, a backward pass marks the positions that lead to a win,
 * and a forward pass then carries path counts and cell sets from the start along those moves.
 */
#include "engine/SolutionAnalysis.h"

#include <algorithm>

#include "engine/BreadthFirst.h"

namespace lumidrift {

namespace {

// Which positions lead on to the target within the fewest moves: walked back
// from the wins, deepest moves first.
std::vector<bool> leadToWin(const BreadthFirst& search) {
    std::vector<bool> leads(search.arrivals.size(), false);
    for (std::size_t id = 0; id < search.arrivals.size(); ++id) {
        leads[id] = search.arrivals[id].won;
    }
    // In reverse, a position's outgoing moves are seen before those leading into it, so one pass
    // is enough.
    for (auto move = search.moves.rbegin(); move != search.moves.rend(); ++move) {
        if (leads[move->to]) {
            leads[move->from] = true;
        }
    }
    return leads;
}

std::vector<bool> toFlags(const CellSet& cells, std::size_t count) {
    std::vector<bool> flags(count);
    for (std::size_t i = 0; i < count; ++i) {
        flags[i] = cells.test(i);
    }
    return flags;
}

}  // namespace

MinimalSolutions analyseMinimalSolutions(const Board& board, SolveBound bound) {
    MinimalSolutions result;
    auto cellCount = static_cast<std::size_t>(board.rows() * board.columns());
    if (cellCount > kMaxTrackedCells) {
        return result;
    }
    BreadthFirst search(board, {BreadthFirst::KeyKind::Forward, bound, true});
    search.run();
    // Set before the early return, so a caller can tell a proven unsolvable board from a search
    // cut short.
    result.proven = search.proven();
    if (!search.solution) {
        return result;
    }
    result.solvable = true;
    result.minMoves = static_cast<int>(search.solution->size());

    // Moves come in the order their start positions were expanded, so a
    // position's paths are all counted before it is left.
    std::vector<bool> leads = leadToWin(search);
    std::size_t positions = search.arrivals.size();
    std::vector<std::uint64_t> paths(positions, 0);
    std::vector<CellSet> every(positions);
    std::vector<bool> reached(positions, false);
    paths[0] = 1;
    reached[0] = true;
    CellSet some;
    CellSet common;
    // Starts with all cells set, so the first win's intersection leaves just that path's cells.
    common.set();
    for (const BreadthFirst::Move& move : search.moves) {
        if (!leads[move.to] || !reached[move.from]) {
            continue;
        }
        some |= move.cells;
        CellSet along = every[move.from] | move.cells;
        // Holds the cells shared by every shortest path to this position: arriving by {1,2,4} and
        // then {1,3,4} leaves {1,4}.
        every[move.to] = reached[move.to] ? (every[move.to] & along) : along;
        reached[move.to] = true;
        paths[move.to] = std::min(MinimalSolutions::kMany, paths[move.to] + paths[move.from]);
        if (search.arrivals[move.to].won) {
            common &= along;
            // Adds the paths of this move's start, not the running total of its end: arrivals with
            // 2 and 3 paths give 5, whereas the totals 2 and 5 would give 7.
            result.count = std::min(MinimalSolutions::kMany, result.count + paths[move.from]);
        }
    }
    result.onSome = toFlags(some, cellCount);
    result.onEvery = toFlags(common, cellCount);
    return result;
}

}  // namespace lumidrift
