// Telling a take-back from a new move, and taking moves back, where
// teleports and circles bend the trail or the dot is still under way: each
// on the smallest board that shows the case.

#include <gtest/gtest.h>

#include "data/SettingsKeys.h"
#include "tests/rules/RulesFixture.h"

namespace lumidrift {

namespace {

using Lines = std::vector<LineView>;
using Words = std::vector<std::string>;

// Up the left column, then right into the teleport at (0, 2): its twin at
// (1, 1) has a wall on its right, so the dot rests on the twin, beside the
// first segment and away from the newest one's end.
Board restingOnTwin() {
    return boardOf({"00t1", "0t20", "0000"});
}

TEST(RulesTakeBack, SwipeFromATeleportTwinIsNeverATakeBack) {
    InstantPlay play(restingOnTwin());
    play.play("up right");
    ASSERT_EQ(play.dot(), (CellIndex{1, 1}));
    play.clearLog();
    // Left runs onto the first segment, in the back direction of the newest.
    InstantPlayer::Outcome outcome = play.play("left");
    EXPECT_FALSE(outcome.firstMove.has_value());
    EXPECT_EQ(play.dot(), (CellIndex{1, 1}));
    EXPECT_EQ(play.lines(), (Lines{{{2, 0}, {0, 0}, 0}, {{0, 0}, {0, 2}, 0}}));
    EXPECT_EQ(play.engine().numOfUndo(), 5);
    EXPECT_TRUE(play.log.popups.empty());
    EXPECT_FALSE(play.settings.getBool(settings_keys::kFirstSwipeUndo));
}

TEST(RulesTakeBack, UndoButtonTakesBackTheNewestSegmentFromItsEnd) {
    InstantPlay play(restingOnTwin());
    play.play("up right");
    play.clearLog();
    play.play("undo");
    EXPECT_EQ(play.log.placed, (std::vector<CellIndex>{{0, 2}}));
    EXPECT_EQ(play.dot(), (CellIndex{0, 0}));
    EXPECT_EQ(play.lines(), (Lines{{{2, 0}, {0, 0}, 0}}));
    EXPECT_EQ(play.engine().numOfUndo(), 4);
    EXPECT_EQ(play.code(0, 1), "0");
}

// The dot teleports onto the right edge and rests there; from that twin it
// moves left. Taking that move back returns it to the twin, which it had not
// left by a run-on: it stays there instead of teleporting back and sliding
// off along the bottom row, a forward move made by an undo.
TEST(RulesTakeBack, TakeBackOntoATwinThatWasNoRunOnRestsThere) {
    for (const char* undo : {"right", "undo"}) {
        InstantPlay play(boardOf({"1000", "0000", "000t", "0000", "0t00"}));
        play.play("right left");
        ASSERT_EQ(play.dot(), (CellIndex{2, 0}));
        play.play(undo);
        EXPECT_EQ(play.dot(), (CellIndex{2, 3})) << undo;
        EXPECT_EQ(play.lines(), (Lines{{{4, 0}, {4, 1}, 0}})) << undo;
        EXPECT_EQ(play.engine().numOfUndo(), 4) << undo;
        EXPECT_EQ(play.code(4, 2), "0") << undo;
    }
}

TEST(RulesTakeBack, UndoButtonCostsNothingWhileTheDotMoves) {
    SteppedPlay play(boardOf({"0001", "0000"}));
    play.engine.onSwipe(Direction::Up);
    play.endMoves();
    play.engine.dotIdle();
    play.engine.onSwipe(Direction::Right);
    ASSERT_TRUE(play.engine.isMoving());
    // Even with the re-enable fired while the dot is still under way.
    play.engine.dotIdle();
    play.engine.undo();
    EXPECT_EQ(play.engine.numOfUndo(), 5);
    EXPECT_TRUE(play.log.stockChanges.empty());
    EXPECT_EQ(play.log.moves.size(), 2u);
}

TEST(RulesTakeBack, UndoButtonPaysBeforeItsMoveEnds) {
    SteppedPlay play(Board::fromMap("t0002000000000000200010000000t", 6, 5), 1);
    play.engine.onSwipe(Direction::Right);
    play.endMoves();
    play.engine.dotIdle();
    play.engine.undo();
    EXPECT_EQ(play.engine.numOfUndo(), 0);
    EXPECT_TRUE(play.engine.isMoving());
    // The take-back ends on the twin teleport and runs on as a swipe back,
    // which already finds the stock empty.
    play.endMoves();
    EXPECT_EQ(play.engine.dotCell(), (CellIndex{5, 4}));
    EXPECT_EQ(play.log.popups.back(), "You can't undo anymore. Add more Undo ?");
    EXPECT_EQ(play.log.stockChanges, (std::vector<int>{-1}));
}

TEST(RulesTakeBack, UsedTeleportIsRefusedWhenABuriedSegmentStartsThere) {
    // The run-on from the lower teleport (2, 0) into the circle is buried by
    // the pass. Later the dot enters (2, 0) from the right and rests on its
    // twin (1, 0); a swipe down from there must not enter (2, 0) again, or
    // the two teleports would bounce the dot between them for ever.
    InstantPlay play(boardOf({"000", "t00", "t03", "400", "210", "000"}));
    play.play("right up up left down right up left");
    ASSERT_EQ(play.dot(), (CellIndex{1, 0}));
    ASSERT_EQ(play.lines()[5], (LineView{{2, 0}, {3, 0}, -1}));
    std::size_t lines = play.lines().size();
    InstantPlayer::Outcome outcome = play.play("down");
    EXPECT_EQ(outcome.rest, InstantPlayer::Rest::Settled);
    EXPECT_FALSE(outcome.firstMove.has_value());
    EXPECT_EQ(play.lines().size(), lines);
}

TEST(RulesTakeBack, TakeBackOntoACircleLeftAnotherWayIsPlain) {
    // Right into the circle, whose run-on meets a wall; up from the circle;
    // then that move is taken back: the pass still stands.
    InstantPlay play(boardOf({"0001", "0000", "0420"}));
    play.play("right up down");
    EXPECT_EQ(play.dot(), (CellIndex{2, 1}));
    EXPECT_EQ(play.lines(), (Lines{{{2, 0}, {2, 1}, -1}}));
    EXPECT_EQ(play.code(2, 0), "0");
    EXPECT_TRUE(play.log.shown.empty());
    // Swiping back along the buried segment now takes the pass back.
    play.play("left");
    EXPECT_EQ(play.dot(), (CellIndex{2, 0}));
    EXPECT_TRUE(play.lines().empty());
    EXPECT_EQ(play.engine().numOfUndo(), 3);
}

TEST(RulesTakeBack, SegmentBuriedByTwoPassesStaysBuriedAfterOneTakeBack) {
    // Right through the first circle and on to the wall at the edge; up into
    // the second circle, whose run-on meets a wall; down takes that pass back.
    InstantPlay play(boardOf({"10002", "00004", "00000", "04000"}));
    play.play("right up");
    ASSERT_EQ(play.lines().front().activeCount, -2);
    play.clearLog();
    play.play("down");
    EXPECT_EQ(play.dot(), (CellIndex{3, 4}));
    EXPECT_EQ(play.lines(), (Lines{{{3, 0}, {3, 1}, -1}, {{3, 1}, {3, 4}, 0}}));
    EXPECT_EQ(play.log.shown, (std::vector<int>{1}));
    EXPECT_EQ(play.code(3, 0), "0");
    EXPECT_EQ(play.code(3, 2), "d");
    EXPECT_EQ(play.code(3, 4), "d");
}

TEST(RulesTakeBack, UndoingAPassWithoutRunOnDoesNotSlideOn) {
    // Right, up under the wall, right into the circle before the wall:
    // undoing that pass returns the dot to (1, 1), with free floor to its left.
    for (const char* takeBack : {"left", "undo"}) {
        InstantPlay play(boardOf({"02001", "00042", "00000", "00200"}));
        play.play("right up right");
        ASSERT_EQ(play.dot(), (CellIndex{1, 3}));
        play.clearLog();
        play.play(takeBack);
        EXPECT_EQ(play.dot(), (CellIndex{1, 1})) << takeBack;
        EXPECT_EQ(play.lines(), (Lines{{{3, 0}, {3, 1}, 0}, {{3, 1}, {1, 1}, 0}})) << takeBack;
        EXPECT_EQ(play.code(1, 0), "0") << takeBack;
        EXPECT_EQ(play.log.sounds, (Words{"undo"})) << takeBack;
    }
}

TEST(RulesTakeBack, NewMoveOutOfACircleWhosePassWasTakenBackIsPlain) {
    // Up onto the pause, right into the circle and on to the edge. Taking
    // that run-on back takes the pass back; its free run-on stops in front of
    // the pause the entry started on, so the dot rests on the circle with the
    // whole trail shown. Right again is a new move, not a run-on: taking it
    // back, by swipe or by button, shows nothing a second time.
    for (const char* takeBack : {"left", "undo"}) {
        InstantPlay play(boardOf({"1000", "3400", "0000"}));
        play.play("up right left");
        ASSERT_EQ(play.dot(), (CellIndex{1, 1}));
        ASSERT_EQ(play.lines(), (Lines{{{2, 0}, {1, 0}, 0}, {{1, 0}, {1, 1}, 0}}));
        play.play("right");
        play.clearLog();
        play.play(takeBack);
        EXPECT_EQ(play.dot(), (CellIndex{1, 1})) << takeBack;
        EXPECT_EQ(play.lines(), (Lines{{{2, 0}, {1, 0}, 0}, {{1, 0}, {1, 1}, 0}})) << takeBack;
        EXPECT_TRUE(play.log.shown.empty()) << takeBack;
        EXPECT_EQ(play.engine().numOfUndo(), 3) << takeBack;
    }
}

}  // namespace

}  // namespace lumidrift
