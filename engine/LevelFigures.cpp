/*
 * Turns one breadth-first search of a level into figures about its shortest solutions, its traps
 * and how blind play fares. measureLevel runs the search and packs its steps and depths into a
 * Graph, which the later stages read without replaying a move. The shortest-solution figures rest
 * on position numbers rising with depth. Those for cost and traps take the strong components in
 * the order given, which has to put a component after the ones it leads to.
 */
#include "engine/LevelFigures.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/BreadthFirst.h"
#include "engine/StrongComponents.h"

namespace lumidrift {

namespace {

constexpr std::uint32_t kWon = BreadthFirst::kWon;
constexpr std::uint32_t kNone = BreadthFirst::kNone;
constexpr int kRandomSwipes = 50;

bool isPosition(std::uint32_t to) {
    return to < kWon;
}

// Both vectors are indexed by position number, with the start at 0. A won position has an entry
// whose steps lead nowhere, and a winning step reads kWon instead of that position's number.
struct Graph {
    std::vector<BreadthFirst::Steps> steps;
    std::vector<int> depth;

    std::size_t size() const { return steps.size(); }
};

std::vector<bool> toFlags(const CellSet& cells, std::size_t count) {
    std::vector<bool> flags(count);
    for (std::size_t i = 0; i < count; ++i) {
        flags[i] = cells.test(i);
    }
    return flags;
}

// Positions are numbered by the moves it takes to reach them, so a step one
// move deeper always leads to a higher number.
bool isShortestStep(const Graph& graph, std::uint32_t from, const BreadthFirst::Step& step,
                    int fewest) {
    if (step.to == kWon) {
        // A win counts only from one move short of the fewest: with fewest 5, a winning step at
        // depth 4 is shortest, one at depth 6 is not.
        return graph.depth[from] == fewest - 1;
    }
    return isPosition(step.to) && graph.depth[step.to] == graph.depth[from] + 1;
}

// Which positions lie on some shortest solution: walked back from the
// deepest.
std::vector<bool> leadToWin(const Graph& graph, int fewest) {
    std::vector<bool> leads(graph.size(), false);
    // Counting down settles leads[step.to] before a shortest step reads it.
    for (std::size_t id = graph.size(); id-- > 0;) {
        auto from = static_cast<std::uint32_t>(id);
        for (const BreadthFirst::Step& step : graph.steps[id]) {
            if (isShortestStep(graph, from, step, fewest) && (step.to == kWon || leads[step.to])) {
                leads[id] = true;
            }
        }
    }
    return leads;
}

// Carries two things forward in number order: how many shortest ways reach a position, and which
// cells all of those ways touch. A position is final by the time it is read, because what feeds it
// has a lower number. The level must be solvable.
void measureShortest(const Graph& graph, const std::vector<bool>& leads, std::size_t cellCount,
                     LevelFigures& figures) {
    std::vector<std::uint64_t> paths(graph.size(), 0);
    std::vector<CellSet> every(graph.size());
    paths[0] = 1;
    CellSet some;
    CellSet common;
    common.set();
    for (std::uint32_t id = 0; id < graph.size(); ++id) {
        if (paths[id] == 0 || !leads[id]) {
            continue;
        }
        for (const BreadthFirst::Step& step : graph.steps[id]) {
            if (!isShortestStep(graph, id, step, figures.fewestMoves) ||
                (step.to != kWon && !leads[step.to])) {
                continue;
            }
            some |= step.cells;
            CellSet along = every[id] | step.cells;
            if (step.to == kWon) {
                common &= along;
                figures.shortestCount =
                    std::min(LevelFigures::kMany, figures.shortestCount + paths[id]);
                continue;
            }
            // A path count of 0 means no way in has been seen yet, so the cells are copied rather
            // than intersected. This must come before the count is raised below, or the first way
            // would be intersected with an empty set.
            every[step.to] = paths[step.to] > 0 ? (every[step.to] & along) : along;
            paths[step.to] = std::min(LevelFigures::kMany, paths[step.to] + paths[id]);
        }
    }
    figures.onSome = toFlags(some, cellCount);
    figures.onEvery = toFlags(common, cellCount);
}

// Walks the shortest solutions depth first, in kSearchOrder, until kListed are stored. path_ holds
// the swipes from the start to the current position, so each push is matched by a pop. Keeping to
// positions in leads_ means no branch is followed that ends without a solution.
class ShortestLister {
  public:
    ShortestLister(const Graph& graph, const std::vector<bool>& leads, LevelFigures& figures)
        : graph_(graph), leads_(leads), figures_(figures) {}

    void from(std::uint32_t id) {
        for (std::size_t i = 0; i < std::size(kSearchOrder); ++i) {
            const BreadthFirst::Step& step = graph_.steps[id][i];
            if (figures_.shortest.size() >= LevelFigures::kListed ||
                !isShortestStep(graph_, id, step, figures_.fewestMoves) ||
                (step.to != kWon && !leads_[step.to])) {
                continue;
            }
            path_.push_back(kSearchOrder[i]);
            if (step.to == kWon) {
                figures_.shortest.push_back(path_);
            } else {
                from(step.to);
            }
            path_.pop_back();
        }
    }

  private:
    const Graph& graph_;
    const std::vector<bool>& leads_;
    LevelFigures& figures_;
    std::vector<Direction> path_;
};

// After k rounds, chance[id] is the likelihood of winning from there within k random swipes. A
// swipe that leads nowhere uses up a turn and keeps the position. With one winning swipe and three
// that lead nowhere, one round gives 1/4 and two give 1/4 + 3/4 x 1/4 = 7/16.
double randomWinChance(const Graph& graph, int swipes) {
    std::vector<double> chance(graph.size(), 0.0);
    std::vector<double> next(graph.size(), 0.0);
    for (int round = 0; round < swipes; ++round) {
        for (std::size_t id = 0; id < graph.size(); ++id) {
            double sum = 0.0;
            for (const BreadthFirst::Step& step : graph.steps[id]) {
                sum += step.to == kWon ? 1.0 : isPosition(step.to) ? chance[step.to] : chance[id];
            }
            next[id] = sum / 4.0;
        }
        // Two buffers keep a round from reading chances it has just written, which would count
        // extra swipes.
        chance.swap(next);
    }
    return chance[0];
}

// Alternates two swipes from the start until they win or repeat themselves. What follows depends
// only on the position and whose turn it is, so meeting the same pair again proves an endless
// loop. With two flags per position, the walk must end.
bool patternWins(const Graph& graph, std::size_t first, std::size_t second) {
    std::vector<bool> seen(graph.size() * 2, false);
    std::uint32_t at = 0;
    for (std::size_t phase = 0;; phase ^= 1) {
        if (seen[at * 2 + phase]) {
            return false;
        }
        seen[at * 2 + phase] = true;
        std::uint32_t to = graph.steps[at][phase == 0 ? first : second].to;
        if (to == kWon) {
            return true;
        }
        at = isPosition(to) ? to : at;
    }
}

bool somePeriodicPatternWins(const Graph& graph) {
    for (std::size_t first = 0; first < 4; ++first) {
        for (std::size_t second = 0; second < 4; ++second) {
            if (patternWins(graph, first, second)) {
                return true;
            }
        }
    }
    return false;
}

std::vector<std::vector<std::uint32_t>> successorsOf(const Graph& graph) {
    std::vector<std::vector<std::uint32_t>> successors(graph.size());
    for (std::size_t id = 0; id < graph.size(); ++id) {
        for (const BreadthFirst::Step& step : graph.steps[id]) {
            if (isPosition(step.to)) {
                successors[id].push_back(step.to);
            }
        }
    }
    return successors;
}

// The expected moves still to come from a position, as a + b x where x is
// the expected moves from the start: a dead end starts again.
struct Linear {
    double a = 0.0;
    double b = 0.0;
};

// Solves the rows of one component together by Gaussian elimination: a ring
// of positions makes their futures depend on each other.
class CostSolver {
  public:
    CostSolver(const Graph& graph, std::vector<Linear>& future, std::size_t largestEliminated)
        : graph_(graph),
          future_(future),
          local_(graph.size(), kNone),
          largestEliminated_(largestEliminated) {}

    void solve(const std::vector<std::uint32_t>& members) {
        std::size_t n = members.size();
        // The matrix takes n x (n + 2) numbers and elimination about n cubed steps, so a larger
        // component is approximated by sweeps instead.
        if (n > largestEliminated_) {
            iterate(members);
            return;
        }
        for (std::size_t i = 0; i < n; ++i) {
            local_[members[i]] = static_cast<std::uint32_t>(i);
        }
        // Each row holds n coefficients, then the constant a and the factor b.
        std::vector<double> matrix(n * (n + 2), 0.0);
        for (std::size_t i = 0; i < n; ++i) {
            fillRow(members[i], &matrix[i * (n + 2)], n);
        }
        bool solved = eliminate(matrix, n);
        for (std::size_t i = 0; i < n; ++i) {
            const double* row = &matrix[i * (n + 2)];
            future_[members[i]] =
                solved ? Linear{row[n], row[n + 1]} : Linear{LevelFigures::kNever, 0.0};
            local_[members[i]] = kNone;
        }
    }

  private:
    static constexpr int kSweeps = 100000;

    // Starts from zero and sweeps until no member changes by 1e-9 or more, using fresh values
    // within the same sweep. In a ring with no way out each sweep adds more moves, so the sweeps
    // run out and the members get kNever.
    void iterate(const std::vector<std::uint32_t>& members) {
        for (std::uint32_t id : members) {
            future_[id] = {};
        }
        for (int sweep = 0; sweep < kSweeps; ++sweep) {
            double change = 0.0;
            for (std::uint32_t id : members) {
                Linear next = swept(id);
                change = std::max(
                    change, std::abs(next.a - future_[id].a) + std::abs(next.b - future_[id].b));
                future_[id] = next;
            }
            if (change < 1e-9) {
                return;
            }
        }
        for (std::uint32_t id : members) {
            future_[id] = {LevelFigures::kNever, 0.0};
        }
    }

    // Averages over the swipes that lead somewhere, taken as equally likely; a win adds nothing
    // beyond the one move. One winning swipe and one to a dead end give a = 1 and b = 1/2.
    Linear swept(std::uint32_t id) const {
        const auto& steps = graph_.steps[id];
        auto moves = std::count_if(steps.begin(), steps.end(),
                                   [](const BreadthFirst::Step& step) { return step.to != kNone; });
        if (moves == 0) {
            return {0.0, 1.0};
        }
        double share = 1.0 / static_cast<double>(moves);
        Linear next{1.0, 0.0};
        for (const BreadthFirst::Step& step : steps) {
            if (isPosition(step.to)) {
                next.a += share * future_[step.to].a;
                next.b += share * future_[step.to].b;
            }
        }
        return next;
    }

    void fillRow(std::uint32_t id, double* row, std::size_t n) const {
        const auto& steps = graph_.steps[id];
        auto moves = std::count_if(steps.begin(), steps.end(),
                                   [](const BreadthFirst::Step& step) { return step.to != kNone; });
        row[local_[id]] = 1.0;
        if (moves == 0) {
            row[n + 1] = 1.0;
            return;
        }
        double share = 1.0 / static_cast<double>(moves);
        row[n] = 1.0;
        for (const BreadthFirst::Step& step : steps) {
            if (!isPosition(step.to)) {
                continue;
            }
            if (local_[step.to] != kNone) {
                // Subtracts rather than assigns, since swipes may share a target or lead back to
                // the position itself: one of two swipes leading back leaves 1 - 1/2 on the
                // diagonal.
                row[local_[step.to]] -= share;
            } else {
                row[n] += share * future_[step.to].a;
                row[n + 1] += share * future_[step.to].b;
            }
        }
    }

    // Leaves the solution in the last two columns; false when the rows have
    // none, a ring with no way out.
    static bool eliminate(std::vector<double>& matrix, std::size_t n) {
        // Each column is cleared above the pivot as well as below, so no back substitution is
        // needed.
        std::size_t width = n + 2;
        for (std::size_t column = 0; column < n; ++column) {
            std::size_t pivot = column;
            for (std::size_t row = column + 1; row < n; ++row) {
                if (std::abs(matrix[row * width + column]) >
                    std::abs(matrix[pivot * width + column])) {
                    pivot = row;
                }
            }
            if (std::abs(matrix[pivot * width + column]) < 1e-12) {
                return false;
            }
            if (pivot != column) {
                std::swap_ranges(
                    matrix.begin() + static_cast<std::ptrdiff_t>(pivot * width),
                    matrix.begin() + static_cast<std::ptrdiff_t>(pivot * width + width),
                    matrix.begin() + static_cast<std::ptrdiff_t>(column * width));
            }
            double* top = &matrix[column * width];
            double scale = top[column];
            for (std::size_t k = column; k < width; ++k) {
                top[k] /= scale;
            }
            for (std::size_t row = 0; row < n; ++row) {
                double* other = &matrix[row * width];
                double factor = other[column];
                if (row == column || factor == 0.0) {
                    continue;
                }
                for (std::size_t k = column; k < width; ++k) {
                    other[k] -= factor * top[k];
                }
            }
        }
        return true;
    }

    const Graph& graph_;
    std::vector<Linear>& future_;
    // A member's row in the component being solved, kNone for other positions. solve resets it, so
    // that the next component sees these positions as outside.
    std::vector<std::uint32_t> local_;
    std::size_t largestEliminated_;
};

// Solves x = a + b x for the start, so x = a / (1 - b): a = 3 and b = 1/4 give 4. A b close to 1
// means that nearly every attempt ends in a dead end, which leaves no usable answer.
double expectedCost(const Graph& graph, const std::vector<std::vector<std::uint32_t>>& order,
                    std::size_t largestEliminated) {
    std::vector<Linear> future(graph.size());
    CostSolver solver(graph, future, largestEliminated);
    for (const auto& component : order) {
        solver.solve(component);
    }
    const Linear& start = future[0];
    if (!std::isfinite(start.a) || 1.0 - start.b < 1e-12) {
        return LevelFigures::kNever;
    }
    return start.a / (1.0 - start.b);
}

// Walks the steps backward from the positions with a winning swipe. Marking a position as it is
// pushed keeps it from being queued twice, even in rings.
std::vector<bool> canWin(const Graph& graph,
                         const std::vector<std::vector<std::uint32_t>>& successors) {
    std::vector<std::vector<std::uint32_t>> before(graph.size());
    std::vector<std::uint32_t> frontier;
    std::vector<bool> wins(graph.size(), false);
    for (std::uint32_t id = 0; id < graph.size(); ++id) {
        for (std::uint32_t to : successors[id]) {
            before[to].push_back(id);
        }
        const auto& steps = graph.steps[id];
        if (std::any_of(steps.begin(), steps.end(),
                        [](const BreadthFirst::Step& step) { return step.to == kWon; })) {
            wins[id] = true;
            frontier.push_back(id);
        }
    }
    while (!frontier.empty()) {
        std::uint32_t id = frontier.back();
        frontier.pop_back();
        for (std::uint32_t from : before[id]) {
            if (!wins[from]) {
                wins[from] = true;
                frontier.push_back(from);
            }
        }
    }
    return wins;
}

// Measures how long play can go on after a step that made winning impossible. A component of s
// positions counts as s - 1 moves inside plus one to leave: three positions leading to a lone dead
// end give 3, or 2 without that exit. This is an upper estimate, since a component may have no
// path through all its members. The answer is 0 without a trap, but also when the traps are
// immediate dead ends.
int deepestTrap(const std::vector<std::vector<std::uint32_t>>& successors,
                const std::vector<std::vector<std::uint32_t>>& order,
                const std::vector<bool>& wins) {
    std::vector<int> longest(successors.size(), 0);
    std::vector<std::size_t> componentOf(successors.size());
    for (std::size_t c = 0; c < order.size(); ++c) {
        for (std::uint32_t id : order[c]) {
            componentOf[id] = c;
        }
    }
    for (std::size_t c = 0; c < order.size(); ++c) {
        int most = static_cast<int>(order[c].size()) - 1;
        for (std::uint32_t id : order[c]) {
            for (std::uint32_t to : successors[id]) {
                if (componentOf[to] != c) {
                    most = std::max(most, longest[to] + static_cast<int>(order[c].size()));
                }
            }
        }
        for (std::uint32_t id : order[c]) {
            longest[id] = most;
        }
    }
    int deepest = 0;
    for (std::size_t id = 0; id < successors.size(); ++id) {
        for (std::uint32_t to : successors[id]) {
            if (wins[id] && !wins[to]) {
                deepest = std::max(deepest, longest[to]);
            }
        }
    }
    return deepest;
}

// usedShare is the part of the non-wall cells that some shortest solution touches, such as 12 of
// 20 for 0.6. onSome is filled by measureShortest, which runs first and only for a solvable level,
// so solvable is tested before onSome is indexed.
void measureCells(const Board& board, const Graph& graph, LevelFigures& figures) {
    auto cellCount = static_cast<std::size_t>(board.rows() * board.columns());
    CellSet reached;
    reached.set(static_cast<std::size_t>(board.startCell().row * board.columns()));
    for (const auto& steps : graph.steps) {
        for (const BreadthFirst::Step& step : steps) {
            reached |= step.cells;
        }
    }
    figures.reached = toFlags(reached, cellCount);
    std::size_t open = 0;
    std::size_t used = 0;
    for (std::size_t i = 0; i < cellCount; ++i) {
        if (board.cells()[i] != CellCode::Wall) {
            ++open;
            used += figures.solvable && figures.onSome[i] ? 1 : 0;
        }
    }
    figures.usedShare = open == 0 ? 0.0 : static_cast<double>(used) / static_cast<double>(open);
}

int fewestMovesOf(const Graph& graph) {
    for (std::uint32_t id = 0; id < graph.size(); ++id) {
        for (const BreadthFirst::Step& step : graph.steps[id]) {
            if (step.to == kWon) {
                // The first position with a winning step is one of the
                // nearest: numbers rise with depth.
                return graph.depth[id] + 1;
            }
        }
    }
    return 0;
}

}  // namespace

LevelFigures measureLevel(const Board& board, std::size_t positionBound,
                          std::size_t largestEliminated) {
    LevelFigures figures;
    auto cellCount = static_cast<std::size_t>(board.rows() * board.columns());
    // Larger boards get default figures: a CellSet has no place for cells past kMaxTrackedCells.
    if (cellCount > kMaxTrackedCells) {
        return figures;
    }
    // keepSteps records the whole graph, and keepMoves stays off so that the search goes on past
    // the first win. The bounds, positionBound and 256 MiB, must admit the start, as later figures
    // read position 0.
    BreadthFirst search(
        board,
        {BreadthFirst::KeyKind::Forward, {positionBound, std::size_t{256} << 20}, false, true});
    search.run();
    Graph graph{std::move(search.steps), {}};
    for (const BreadthFirst::Arrival& arrival : search.arrivals) {
        graph.depth.push_back(arrival.depth);
    }
    // After a bounded search the figures cover only the kept positions, and a step past the bound
    // counts as leading nowhere.
    figures.complete = !search.bounded;
    figures.metEndlessChain = search.metEndlessChain;
    figures.positions = graph.size();
    figures.deadEnds = search.deadEnds;
    figures.fewestMoves = fewestMovesOf(graph);
    figures.solvable = figures.fewestMoves > 0;
    if (figures.solvable) {
        std::vector<bool> leads = leadToWin(graph, figures.fewestMoves);
        measureShortest(graph, leads, cellCount, figures);
        ShortestLister(graph, leads, figures).from(0);
    }
    measureCells(board, graph, figures);
    figures.randomWin50 = randomWinChance(graph, kRandomSwipes);
    figures.periodicWin = somePeriodicPatternWins(graph);
    auto successors = successorsOf(graph);
    auto order = strongComponents(successors);
    figures.cost = expectedCost(graph, order, largestEliminated);
    figures.trapDepth = deepestTrap(successors, order, canWin(graph, successors));
    return figures;
}

}  // namespace lumidrift
