#include <gtest/gtest.h>

#include "data/AllLevel.h"
#include "engine/LevelSolver.h"
#include "tests/rules/RulesFixture.h"

namespace lumidrift {

namespace {

TEST(RulesSolver, FirstLevelIsSolvedByRightThenUp) {
    SolveResult result = solveLevel(Board::fromMap("000010002000000020000020000000", 6, 5));
    EXPECT_TRUE(result.solvable);
    EXPECT_EQ(result.minMoves, 2);
    EXPECT_EQ(result.solution, (std::vector<Direction>{Direction::Right, Direction::Up}));
    EXPECT_EQ(result.states, 3u);
    EXPECT_FALSE(result.bounded);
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
    SolveResult narrow = solveLevel(board, 50);
    EXPECT_TRUE(narrow.bounded);
    EXPECT_EQ(narrow.states, 50u);
    EXPECT_TRUE(narrow.solvable);
    EXPECT_EQ(narrow.minMoves, wide.minMoves);
}

}  // namespace

}  // namespace lumidrift
