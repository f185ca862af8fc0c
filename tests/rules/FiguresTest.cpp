// The figures of a level's position graph against a brute force that plays
// every swipe with the rules themselves and tells positions apart by
// everything they hold, buried trail and all.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "data/AllLevel.h"
#include "data/MemoryKeyValueStore.h"
#include "engine/InstantPlayer.h"
#include "engine/LevelFigures.h"
#include "engine/LevelSolver.h"

namespace lumidrift {

namespace {

constexpr int kWon = -1;
constexpr int kStay = -2;

std::string fullKey(const PlayState& state) {
    std::string key{static_cast<char>(state.dotCell.row), static_cast<char>(state.dotCell.column)};
    for (CellCode code : state.board.cells()) {
        key.push_back(static_cast<char>(code));
    }
    for (const MyLine& line : state.trail.lines()) {
        key += std::to_string(line.fromIndex.row) + "," + std::to_string(line.fromIndex.column) +
               ">" + std::to_string(line.toIndex.row) + "," + std::to_string(line.toIndex.column) +
               "#" + std::to_string(line.activeCount) + ";";
    }
    return key;
}

// Every position the rules reach from the start, each with where its four
// swipes lead.
struct BruteGraph {
    std::vector<std::array<int, 4>> next;

    explicit BruteGraph(const Board& board) {
        std::map<std::string, int> known;
        std::vector<PlayState> states{PlayState::start(board)};
        known[fullKey(states[0])] = 0;
        for (std::size_t at = 0; at < states.size(); ++at) {
            if (states.size() > 50000) {
                ADD_FAILURE() << "the brute force met too many positions";
                return;
            }
            std::array<int, 4> out{};
            for (std::size_t i = 0; i < 4; ++i) {
                MemoryKeyValueStore settings;
                InstantPlayer player(states[at], settings, LevelIdentity{});
                InstantPlayer::Outcome outcome = player.swipe(kSearchOrder[i]);
                if (outcome.rest == InstantPlayer::Rest::Endless || !outcome.movedForward()) {
                    out[i] = kStay;
                } else if (outcome.rest == InstantPlayer::Rest::Won) {
                    out[i] = kWon;
                } else {
                    auto [entry, fresh] = known.emplace(fullKey(player.engine().state()),
                                                        static_cast<int>(states.size()));
                    if (fresh) {
                        states.push_back(player.engine().state());
                    }
                    out[i] = entry->second;
                }
            }
            next.push_back(out);
        }
    }

    // Sequences of exactly `moves` forward moves from a position that win
    // with the last.
    std::uint64_t winningSequences(int at, int moves) const {
        std::uint64_t count = 0;
        for (int to : next[static_cast<std::size_t>(at)]) {
            if (to == kWon) {
                count += moves == 1 ? 1 : 0;
            } else if (to != kStay && moves > 1) {
                count += winningSequences(to, moves - 1);
            }
        }
        return count;
    }

    double winWithin(int at, int swipes, std::map<std::pair<int, int>, double>& memo) const {
        if (swipes == 0) {
            return 0.0;
        }
        auto found = memo.find({at, swipes});
        if (found != memo.end()) {
            return found->second;
        }
        double sum = 0.0;
        for (int to : next[static_cast<std::size_t>(at)]) {
            sum += to == kWon ? 1.0 : winWithin(to == kStay ? at : to, swipes - 1, memo);
        }
        return memo[{at, swipes}] = sum / 4.0;
    }

    // By value iteration, the dead ends worth what the start is worth.
    double cost() const {
        std::vector<double> value(next.size(), 0.0);
        for (int round = 0; round < 200000; ++round) {
            double change = 0.0;
            for (std::size_t id = next.size(); id-- > 0;) {
                double sum = 0.0;
                int moves = 0;
                for (int to : next[id]) {
                    if (to != kStay) {
                        ++moves;
                        sum += to == kWon ? 0.0 : value[static_cast<std::size_t>(to)];
                    }
                }
                double updated = moves == 0 ? value[0] : 1.0 + sum / moves;
                change = std::max(change, std::abs(updated - value[id]));
                value[id] = updated;
            }
            if (change < 1e-11) {
                break;
            }
        }
        return value[0];
    }

    std::vector<bool> winnable() const {
        std::vector<bool> wins(next.size(), false);
        for (bool changed = true; changed;) {
            changed = false;
            for (std::size_t id = 0; id < next.size(); ++id) {
                for (int to : next[id]) {
                    if (!wins[id] &&
                        (to == kWon || (to >= 0 && wins[static_cast<std::size_t>(to)]))) {
                        wins[id] = changed = true;
                    }
                }
            }
        }
        return wins;
    }

    int longestToStuck(int at, std::map<int, int>& memo) const {
        if (auto found = memo.find(at); found != memo.end()) {
            return found->second;
        }
        int most = 0;
        for (int to : next[static_cast<std::size_t>(at)]) {
            if (to >= 0) {
                most = std::max(most, 1 + longestToStuck(to, memo));
            }
        }
        return memo[at] = most;
    }

    // Boards without circles only: there the positions never come round.
    int trapDepth() const {
        std::vector<bool> wins = winnable();
        std::map<int, int> memo;
        int deepest = 0;
        for (std::size_t id = 0; id < next.size(); ++id) {
            for (int to : next[id]) {
                if (to >= 0 && wins[id] && !wins[static_cast<std::size_t>(to)]) {
                    deepest = std::max(deepest, longestToStuck(to, memo));
                }
            }
        }
        return deepest;
    }
};

// The quoted levels cover every tile kind; the last map has no way to its
// target.
std::vector<Board> boardsToTry() {
    AllLevel catalogue;
    catalogue.loadData();
    std::vector<Board> boards;
    const std::pair<int, int> quoted[] = {{1, 1}, {1, 8}, {1, 10}, {1, 13}, {2, 1},
                                          {2, 3}, {2, 5}, {2, 7},  {3, 1}};
    for (auto [category, id] : quoted) {
        const Level* level = catalogue.categories[static_cast<std::size_t>(category - 1)]
                                 ->levels[static_cast<std::size_t>(id - 1)];
        boards.push_back(Board::fromMap(level->map, level->rows, level->columns));
    }
    boards.push_back(Board::fromMap("002100220000", 3, 4));
    return boards;
}

TEST(RulesFigures, AgreeWithABruteForceOverFullPositions) {
    for (const Board& board : boardsToTry()) {
        std::string map;
        for (CellCode code : board.cells()) {
            map += codeText(code);
        }
        SCOPED_TRACE(map);
        LevelFigures figures = measureLevel(board);
        BruteGraph brute(board);
        ASSERT_TRUE(figures.complete);
        SolveResult solve = solveLevel(board);
        EXPECT_EQ(figures.solvable, solve.solvable);
        std::map<std::pair<int, int>, double> memo;
        EXPECT_NEAR(figures.randomWin50, brute.winWithin(0, 50, memo), 1e-12);
        if (!solve.solvable) {
            EXPECT_TRUE(std::isinf(figures.cost));
            EXPECT_EQ(figures.shortestCount, 0u);
            continue;
        }
        EXPECT_EQ(figures.fewestMoves, solve.minMoves);
        EXPECT_EQ(figures.shortestCount, brute.winningSequences(0, solve.minMoves));
        EXPECT_EQ(figures.shortest.size(), figures.shortestCount);
        EXPECT_NEAR(figures.cost, brute.cost(), 1e-6 * brute.cost());
        if (map.find('4') == std::string::npos) {
            EXPECT_EQ(figures.trapDepth, brute.trapDepth());
        }
    }
}
// Circles let positions come round again; the sweeps that solve rings too
// big to eliminate give the same cost. With nothing eliminated, every
// position of every Infinity level is swept.
TEST(RulesFigures, RingsSolvedBySweepsCostTheSameAsEliminated) {
    AllLevel catalogue;
    catalogue.loadData();
    for (const Level* level : catalogue.categories[4]->levels) {
        Board board = Board::fromMap(level->map, level->rows, level->columns);
        LevelFigures eliminated = measureLevel(board);
        LevelFigures swept = measureLevel(board, 100000, 0);
        EXPECT_NEAR(swept.cost, eliminated.cost, 1e-6 * eliminated.cost) << level->map;
    }
}

// Right, right ... never gets up; right, up, right, up ... wins at once.
TEST(RulesFigures, SwipePatternsOfPeriodTwoAreTried) {
    EXPECT_TRUE(measureLevel(Board::fromMap("000010002000000020000020000000", 6, 5)).periodicWin);
    // Only up, left, up wins: no pattern of period 1 or 2 gets there.
    LevelFigures zigzag = measureLevel(Board::fromMap("2100200002200000", 4, 4));
    ASSERT_TRUE(zigzag.solvable);
    EXPECT_FALSE(zigzag.periodicWin);
}

// Cells the dot can never get to are reported as never reached; the share
// of open cells counts only cells that are not walls.
TEST(RulesFigures, TellTheCellsPlayReachesAndTheShareOfTheBoardUsed) {
    LevelFigures figures = measureLevel(Board::fromMap("1020322200000000", 4, 4));
    ASSERT_TRUE(figures.solvable);
    EXPECT_FALSE(figures.reached[3]);
    EXPECT_TRUE(figures.reached[12]);
    std::size_t open = 0;
    std::size_t used = 0;
    std::string map = "1020322200000000";
    for (std::size_t i = 0; i < map.size(); ++i) {
        open += map[i] != '2' ? 1 : 0;
        used += map[i] != '2' && figures.onSome[i] ? 1 : 0;
    }
    EXPECT_DOUBLE_EQ(figures.usedShare, static_cast<double>(used) / static_cast<double>(open));
}

}  // namespace
}  // namespace lumidrift
