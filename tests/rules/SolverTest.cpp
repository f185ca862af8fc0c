#include <gtest/gtest.h>

#include "data/AllLevel.h"
#include "engine/LevelSolver.h"
#include "engine/StateCoder.h"
#include "tests/rules/RulesFixture.h"

namespace lumidrift {

namespace {

TEST(RulesSolver, FirstLevelIsSolvedByRightThenUp) {
    SolveResult result = solveLevel(Board::fromMap("000010002000000020000020000000", 6, 5));
    EXPECT_TRUE(result.solvable);
    EXPECT_EQ(result.minMoves, 2);
    EXPECT_EQ(result.solution, (std::vector<Direction>{Direction::Right, Direction::Up}));
    // The start, the two corners, and the target reached from each.
    EXPECT_EQ(result.states, 5u);
    EXPECT_FALSE(result.bounded);
    EXPECT_TRUE(result.proven);
}

// The figures an independent solver of these rules gives for the quoted
// levels: fewest moves, positions reached and positions with no way on.
TEST(RulesSolver, QuotedLevelsGiveTheIndependentFigures) {
    struct Case {
        int category;
        int level;
        int minMoves;
        std::size_t states;
        std::size_t deadEnds;
    };
    const Case cases[] = {
        {1, 1, 2, 5, 0},  {1, 8, 4, 52, 10},   {1, 10, 7, 15, 3},   {1, 13, 5, 9, 3},
        {2, 1, 6, 21, 4}, {2, 3, 3, 11, 2},    {2, 5, 4, 20, 6},    {2, 7, 5, 24, 7},
        {3, 1, 8, 21, 4}, {3, 8, 11, 466, 77}, {4, 1, 13, 327, 76}, {5, 1, 4, 62, 17},
    };
    AllLevel catalogue;
    catalogue.loadData();
    for (const Case& c : cases) {
        const Level* level = nullptr;
        for (const Level* candidate : catalogue.categories[c.category - 1]->levels) {
            level = candidate->id == c.level ? candidate : level;
        }
        ASSERT_NE(level, nullptr) << c.category << ":" << c.level;
        SolveResult result = solveLevel(Board::fromMap(level->map, level->rows, level->columns));
        EXPECT_EQ(result.minMoves, c.minMoves) << c.category << ":" << c.level;
        EXPECT_EQ(result.states, c.states) << c.category << ":" << c.level;
        EXPECT_EQ(result.deadEnds, c.deadEnds) << c.category << ":" << c.level;
        EXPECT_FALSE(result.bounded) << c.category << ":" << c.level;
        EXPECT_TRUE(result.proven) << c.category << ":" << c.level;
    }
}

// Every built-in level is solvable, and its solution, replayed swipe by
// swipe, wins on exactly the last swipe.
TEST(RulesSolver, SolutionsOfTheBuiltInLevelsReplayToAWin) {
    AllLevel catalogue;
    catalogue.loadData();
    for (const Category* category : catalogue.categories) {
        for (const Level* level : category->levels) {
            Board board = Board::fromMap(level->map, level->rows, level->columns);
            SolveResult result = solveLevel(board);
            std::string name = category->name + " " + std::to_string(level->id);
            ASSERT_TRUE(result.solvable) << name;
            EXPECT_FALSE(result.metEndlessChain) << name;
            EXPECT_EQ(result.solution.size(), static_cast<std::size_t>(result.minMoves)) << name;
            InstantPlay play(board);
            for (std::size_t i = 0; i < result.solution.size(); ++i) {
                std::string word(directionWord(result.solution[i]));
                InstantPlayer::Outcome outcome = play.play(word);
                EXPECT_TRUE(outcome.movedForward()) << name << " move " << i;
                bool last = i + 1 == result.solution.size();
                EXPECT_EQ(outcome.rest == InstantPlayer::Rest::Won, last) << name << " move " << i;
            }
        }
    }
}

// Positions that differ only in buried trail play alike: searching them as
// one gives the same fewest moves wherever the full search sees every
// position, and no more positions.
TEST(RulesSolver, SearchOverPositionsThatPlayAlikeAgreesWithTheFullOne) {
    AllLevel catalogue;
    catalogue.loadData();
    for (const Category* category : catalogue.categories) {
        for (const Level* level : category->levels) {
            Board board = Board::fromMap(level->map, level->rows, level->columns);
            SolveResult full = solveLevel(board);
            SolveResult alike = solveFewestMoves(board);
            std::string name = category->name + " " + std::to_string(level->id);
            ASSERT_TRUE(alike.proven) << name;
            EXPECT_LE(alike.states, full.states) << name;
            if (!full.bounded) {
                EXPECT_EQ(alike.minMoves, full.minMoves) << name;
            }
        }
    }
}

TEST(RulesSolver, UnreachableTargetIsUnsolvableAndCountsDeadEnds) {
    // The target sits behind walls; up then right, or right then up, and the
    // dot is stuck in a corner.
    SolveResult result = solveLevel(boardOf({"0021", "0022", "0000"}));
    EXPECT_FALSE(result.solvable);
    EXPECT_TRUE(result.solution.empty());
    EXPECT_GT(result.states, 1u);
    EXPECT_GT(result.deadEnds, 0u);
}

TEST(RulesSolver, SwipeIntoAnEndlessChainIsNoMove) {
    SolveResult result = solveLevel(boardOf({"0947", "0420", "0608", "0001"}));
    EXPECT_TRUE(result.metEndlessChain);
    EXPECT_EQ(result.solution, (std::vector<Direction>{Direction::Right}));
    // Up leads to a corner from which only the endless chain starts.
    EXPECT_EQ(result.deadEnds, 1u);
}

TEST(RulesSolver, BoundedSearchStillFindsTheFewestMoves) {
    // Two circles let the trail be buried again and again.
    Board board = Board::fromMap(
        "020005150000000000000300000040022030000000002000000000000004002000000200", 9, 8);
    SolveResult wide = solveLevel(board);
    SolveResult narrow = solveLevel(board, SolveBound{50});
    EXPECT_TRUE(wide.bounded);
    EXPECT_TRUE(wide.proven);
    EXPECT_EQ(wide.minMoves, 10);
    EXPECT_TRUE(narrow.bounded);
    EXPECT_EQ(narrow.states, 50u);
    EXPECT_TRUE(narrow.solvable);
    EXPECT_TRUE(narrow.proven);
    EXPECT_EQ(narrow.minMoves, wide.minMoves);
}

// Two circles bury the trail again and again; the win one swipe away is
// found at once, and the count of positions stops at the bound.
TEST(RulesSolver, EndlessBuryingStopsAtTheBound) {
    SolveResult result = solveLevel(Board::fromMap("14000407t", 3, 3), SolveBound{1000});
    EXPECT_EQ(result.solution, (std::vector<Direction>{Direction::Up}));
    EXPECT_TRUE(result.proven);
    EXPECT_TRUE(result.bounded);
    EXPECT_EQ(result.states, 1000u);
}

TEST(RulesSolver, BoundOnBytesStopsTheSearchToo) {
    SolveResult result = solveLevel(Board::fromMap("14000407t", 3, 3), SolveBound{100000, 4096});
    EXPECT_TRUE(result.bounded);
    EXPECT_LT(result.states, 1000u);
    EXPECT_TRUE(result.proven);
}

TEST(RulesSolver, UnsolvableBeyondTheBoundIsNotProven) {
    // An open board whose target no slide can reach: too many positions for
    // a bound of 5, even for the search over positions that play alike.
    Board board = boardOf({"00021", "03022", "00300", "30003", "00000"});
    SolveResult narrow = solveLevel(board, SolveBound{5});
    EXPECT_FALSE(narrow.solvable);
    EXPECT_FALSE(narrow.proven);
    SolveResult wide = solveLevel(board);
    EXPECT_FALSE(wide.solvable);
    EXPECT_TRUE(wide.proven);
}

TEST(RulesSolver, NamesTheTilesASolutionUses) {
    Board board = Board::fromMap("007010000000008000000000000000", 6, 5);
    EXPECT_EQ(tileKindsOnPath(board, solveLevel(board).solution), "78");
    EXPECT_EQ(
        tileKindsOnPath(Board::fromMap("000l1000kl00000000000200000000", 6, 5), {Direction::Up}),
        "");
}

// Positions met along every swipe sequence of up to four swipes, on boards
// with keys, locks, circles and arrows, come back whole from their bytes.
TEST(RulesStateCoder, DecodesWhatItEncoded) {
    const Board boards[] = {
        Board::fromMap("000000000010000000000lllllll30030030k0004000000000003000", 8, 7),
        Board::fromMap("14000407t", 3, 3),
        Board::fromMap("20050000t009000001003t50003002", 6, 5),
        boardOf({"0k0l1", "0l040", "k0040", "00l00"}),
    };
    for (const Board& board : boards) {
        StateCoder coder(board);
        std::vector<std::vector<Direction>> sequences{{}};
        for (std::size_t i = 0; i < sequences.size() && sequences[i].size() < 4; ++i) {
            for (Direction swipe : kSearchOrder) {
                std::vector<Direction> longer = sequences[i];
                longer.push_back(swipe);
                sequences.push_back(longer);
            }
        }
        for (const auto& sequence : sequences) {
            InstantPlay play(board);
            for (Direction swipe : sequence) {
                play.play(directionWord(swipe));
            }
            const PlayState& state = play.engine().state();
            std::vector<std::uint8_t> bytes;
            coder.encodeFull(state, bytes);
            PlayState back = coder.decode(bytes);
            ASSERT_EQ(back.board.cells(), state.board.cells());
            ASSERT_EQ(back.dotCell, state.dotCell);
            ASSERT_EQ(back.trail.lines().size(), state.trail.lines().size());
            for (std::size_t i = 0; i < back.trail.lines().size(); ++i) {
                EXPECT_EQ(back.trail.lines()[i].fromIndex, state.trail.lines()[i].fromIndex);
                EXPECT_EQ(back.trail.lines()[i].toIndex, state.trail.lines()[i].toIndex);
                EXPECT_EQ(back.trail.lines()[i].activeCount, state.trail.lines()[i].activeCount);
            }
        }
    }
}

}  // namespace

}  // namespace lumidrift
