#include <gtest/gtest.h>

#include "data/SettingsKeys.h"
#include "tests/rules/RulesFixture.h"

namespace lumidrift {

namespace {

const char* const kHint = "You can disable swipe backward to undo in setting menu";
const char* const kNoUndoLeft = "You can't undo anymore. Add more Undo ?";

TEST(RulesSwipeResolution, FirstLevelIsWonByRightThenUp) {
    InstantPlay play(Board::fromMap("000010002000000020000020000000", 6, 5));
    InstantPlayer::Outcome right = play.play("right");
    EXPECT_EQ(right.rest, InstantPlayer::Rest::Settled);
    EXPECT_EQ(play.dot(), (CellIndex{5, 4}));
    EXPECT_EQ(play.lines(), (std::vector<LineView>{{{5, 0}, {5, 4}, 0}}));
    InstantPlayer::Outcome up = play.play("up");
    EXPECT_EQ(up.rest, InstantPlayer::Rest::Won);
    EXPECT_EQ(play.dot(), (CellIndex{0, 4}));
    EXPECT_EQ(play.log.sounds, (std::vector<std::string>{"move", "move", "win"}));
}

// Swipes whose first cell is off the board, a wall or a closed lock.
TEST(RulesSwipeResolution, BlockedFirstCellMovesNothingButReenablesSwipes) {
    for (const char* word : {"left", "down", "up", "right"}) {
        SteppedPlay play(boardOf({"0001", "2000", "0l00"}));
        // Up meets a wall, right a closed lock; left and down leave the board.
        play.engine.onSwipe(parseDirection(word).value());
        EXPECT_TRUE(play.log.moves.empty()) << word;
        EXPECT_EQ(play.log.reenables, 1) << word;
        EXPECT_FALSE(play.engine.readyForSwipe()) << word;
    }
}

TEST(RulesSwipeResolution, SwipesAreRefusedUntilSwipesAreReenabled) {
    SteppedPlay play(boardOf({"0001", "0000"}));
    play.engine.onSwipe(Direction::Up);
    ASSERT_EQ(play.log.moves.size(), 1u);
    play.engine.onSwipe(Direction::Right);
    EXPECT_EQ(play.log.moves.size(), 1u);
    EXPECT_EQ(play.log.reenables, 1);
    play.endMoves();
    EXPECT_TRUE(play.engine.readyForSwipe());
    play.engine.onSwipe(Direction::Right);
    EXPECT_EQ(play.log.moves.size(), 2u);
}

TEST(RulesSwipeResolution, ForwardSlideStopsInFrontOfItsTrail) {
    // Up the left column, right along the top, down the right column, then
    // left along the bottom stops in front of the start cell.
    InstantPlay play(boardOf({"0000", "0210", "0000"}));
    play.play("up right down left");
    EXPECT_EQ(play.dot(), (CellIndex{2, 1}));
    EXPECT_EQ(play.lines().back(), (LineView{{2, 3}, {2, 1}, 0}));
}

// A slide enters a special tile and stops on it, unless the visible trail has
// used the tile already: a segment starting on it, and for force arrows and
// teleports also a segment ending on it.
TEST(RulesSwipeResolution, SpecialTilesStopTheSlideUnlessTheTrailUsedThem) {
    struct Case {
        const char* name;
        std::initializer_list<std::string_view> rows;
        const char* words;
        CellIndex dot;
    };
    const Case cases[] = {
        // First slide right stops on the tile.
        {"pause entered", {"0001", "0300"}, "right", {1, 1}},
        {"circle entered", {"0001", "0420"}, "right", {1, 1}},
        {"stuck entered", {"0001", "0500"}, "right", {1, 1}},
        {"arrow entered", {"00001", "00000", "00092"}, "right", {2, 3}},
        {"teleport entered", {"000t", "1000", "0t00"}, "right", {0, 3}},
        // The segment up from the pause starts on it: coming round to it
        // again, the slide stops in front of it.
        {"pause used", {"0000", "0010", "0300"}, "right up right down left", {2, 2}},
        // The segment into the teleport ends on it, and none starts there.
        {"teleport used", {"000t", "1000", "0t00"}, "right down left", {2, 2}},
    };
    for (const Case& c : cases) {
        InstantPlay play(boardOf(c.rows));
        play.play(c.words);
        EXPECT_EQ(play.dot(), c.dot) << c.name;
    }
}

TEST(RulesSwipeResolution, SwipeIntoAnOlderPartOfTheTrailDoesNothing) {
    InstantPlay play(boardOf({"0000", "0010", "0000"}));
    play.play("right up left down");
    ASSERT_EQ(play.dot(), (CellIndex{1, 0}));
    play.clearLog();
    // Down enters the first segment; only up would take the newest back.
    InstantPlayer::Outcome outcome = play.play("down");
    EXPECT_FALSE(outcome.firstMove.has_value());
    EXPECT_EQ(play.dot(), (CellIndex{1, 0}));
    EXPECT_EQ(play.lines().size(), 4u);
    EXPECT_TRUE(play.log.popups.empty());
    EXPECT_EQ(play.engine().numOfUndo(), 5);
}

TEST(RulesSwipeResolution, SwipeBackTakesOnlyTheNewestSegmentForOneUndo) {
    InstantPlay play(boardOf({"00000", "00000", "00100"}), 2);
    play.play("up right down");
    ASSERT_EQ(play.dot(), (CellIndex{2, 4}));
    play.clearLog();
    InstantPlayer::Outcome outcome = play.play("up");
    ASSERT_TRUE(outcome.firstMove.has_value());
    EXPECT_TRUE(outcome.firstMove->backward);
    EXPECT_EQ(play.dot(), (CellIndex{0, 4}));
    EXPECT_EQ(play.engine().numOfUndo(), 1);
    EXPECT_EQ(play.settings.getInt(settings_keys::kNumOfUndo), 1);
    EXPECT_EQ(play.lines().size(), 2u);
    EXPECT_EQ(play.log.sounds, (std::vector<std::string>{"undo"}));
    // Unmarking the segment clears its first cell too.
    EXPECT_EQ(play.code(0, 4), "0");
    EXPECT_EQ(play.code(1, 4), "0");
}

TEST(RulesSwipeResolution, SwipeBackWithAnEmptyStockAsksForMore) {
    SteppedPlay play(boardOf({"0001", "0000"}), 0);
    play.engine.onSwipe(Direction::Right);
    play.endMoves();
    play.engine.dotIdle();
    int reenables = play.log.reenables;
    play.engine.onSwipe(Direction::Left);
    EXPECT_EQ(play.log.moves.size(), 1u);
    EXPECT_EQ(play.log.popups, (std::vector<std::string>{kHint, kNoUndoLeft}));
    // Swipes work again at once, with no timer.
    EXPECT_TRUE(play.engine.readyForSwipe());
    EXPECT_EQ(play.log.reenables, reenables);
}

TEST(RulesSwipeResolution, SwipeBackWithTheSwitchOffDoesNothing) {
    for (bool stored : {false, true}) {
        InstantPlay play(boardOf({"0001", "0000"}), 3, false);
        if (!stored) {
            // A store that never held the switch reads it as off.
            play.settings = MemoryKeyValueStore{};
            play.settings.setInt(settings_keys::kNumOfUndo, 3);
        }
        play.play("right left");
        EXPECT_EQ(play.dot(), (CellIndex{1, 3}));
        EXPECT_EQ(play.engine().numOfUndo(), 3);
        EXPECT_EQ(play.log.popups, (std::vector<std::string>{kHint}));
    }
}

TEST(RulesSwipeResolution, HintIsShownOnlyOnce) {
    InstantPlay play(boardOf({"00000", "00100", "00000"}));
    play.play("right up left down undo right left");
    EXPECT_EQ(play.log.popups, (std::vector<std::string>{kHint}));
    EXPECT_TRUE(play.settings.getBool(settings_keys::kFirstSwipeUndo));
}

TEST(RulesSwipeResolution, DotOnAStuckTileLeavesOnlyBackwards) {
    SteppedPlay play(boardOf({"0001", "0000", "0050"}));
    play.engine.onSwipe(Direction::Right);
    play.endMoves();
    play.engine.dotIdle();
    ASSERT_EQ(play.engine.dotCell(), (CellIndex{2, 2}));
    int reenables = play.log.reenables;
    for (Direction forward : {Direction::Up, Direction::Right}) {
        play.engine.onSwipe(forward);
        EXPECT_EQ(play.log.moves.size(), 1u);
        // Refused at once, with no timer.
        EXPECT_TRUE(play.engine.readyForSwipe());
        EXPECT_EQ(play.log.reenables, reenables);
    }
    play.engine.onSwipe(Direction::Left);
    play.endMoves();
    EXPECT_EQ(play.engine.dotCell(), (CellIndex{2, 0}));
    EXPECT_TRUE(play.engine.trail().empty());
}

TEST(RulesSwipeResolution, ByButtonTakeBackIsFree) {
    SteppedPlay play(boardOf({"0001", "0000"}), 0, false);
    play.engine.onSwipe(Direction::Right);
    play.endMoves();
    play.engine.dotIdle();
    play.engine.onSwipe(Direction::Left, false, true);
    play.endMoves();
    EXPECT_EQ(play.engine.dotCell(), (CellIndex{1, 0}));
    EXPECT_EQ(play.engine.numOfUndo(), 0);
    EXPECT_TRUE(play.log.stockChanges.empty());
}

}  // namespace

}  // namespace lumidrift
