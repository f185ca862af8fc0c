/*
 * Plays swipes on small boards and checks the whole chain that each one sets off: pushes by
 * arrows, teleports, passes over circles, take-backs, pauses and wins. The words given to play are
 * swiped in turn from the bottom left cell, after which a test reads the dot, the trail, the cell
 * codes, the undo stock and the log. The log keeps growing until clearLog, so tests that look at
 * one swipe clear it first. A swipe back along the newest segment is a take-back, paid from a
 * stock of 5 unless the test gives another. A LineView lists the from cell, the to cell and the
 * active count, where -1 means buried by a circle.
 */
#include <gtest/gtest.h>

#include "data/SettingsKeys.h"
#include "tests/rules/RulesFixture.h"

namespace lumidrift {

namespace {

using Lines = std::vector<LineView>;
using Words = std::vector<std::string>;

TEST(RulesChains, ForcePushIsASecondMoveAndItsTakeBackCostsOneUndo) {
    InstantPlay play(boardOf({"00001", "00000", "00900"}));
    play.play("right");
    EXPECT_EQ(play.dot(), (CellIndex{2, 4}));
    // The arrow at (2, 2) ends the first segment and starts the second, so one swipe leaves two.
    // The take-back removes both but lowers the stock just from 5 to 4.
    EXPECT_EQ(play.lines(), (Lines{{{2, 0}, {2, 2}, 0}, {{2, 2}, {2, 4}, 0}}));
    EXPECT_EQ(play.log.sounds, (Words{"move", "move"}));
    play.clearLog();
    play.play("left");
    EXPECT_EQ(play.dot(), (CellIndex{2, 0}));
    EXPECT_TRUE(play.lines().empty());
    EXPECT_EQ(play.engine().numOfUndo(), 4);
    EXPECT_EQ(play.log.sounds, (Words{"undo", "undo"}));
    EXPECT_EQ(play.code(2, 0), "0");
    EXPECT_EQ(play.code(2, 3), "0");
}

TEST(RulesChains, PushIntoAWallOrBackAlongTheArrivalLeavesTheDotOnTheArrow) {
    struct Case {
        const char* name;
        std::initializer_list<std::string_view> rows;
    };
    const Case cases[] = {
        {"wall ahead", {"00001", "00000", "00920"}},
        {"points back", {"00001", "00000", "00800"}},
    };
    for (const Case& c : cases) {
        InstantPlay play(boardOf(c.rows));
        InstantPlayer::Outcome outcome = play.play("right");
        EXPECT_EQ(outcome.rest, InstantPlayer::Rest::Settled) << c.name;
        EXPECT_EQ(play.dot(), (CellIndex{2, 2})) << c.name;
        // The arrow in the second case points back at the cells just crossed. The push must not
        // turn into a take-back, so the segment stays.
        EXPECT_EQ(play.lines().size(), 1u) << c.name;
        EXPECT_TRUE(play.engine().readyForSwipe()) << c.name;
    }
}

TEST(RulesChains, TeleportPlacesTheDotOnItsTwinAndRunsOn) {
    InstantPlay play(Board::fromMap("t0002000000000000200010000000t", 6, 5));
    play.play("right");
    // The swipe enters the teleport at (5, 4), is placed on (0, 0) and keeps going right until the
    // wall at (0, 4).
    EXPECT_EQ(play.log.placed, (std::vector<CellIndex>{{0, 0}}));
    EXPECT_EQ(play.dot(), (CellIndex{0, 3}));
    // No segment joins the two teleports.
    EXPECT_EQ(play.lines(), (Lines{{{5, 0}, {5, 4}, 0}, {{0, 0}, {0, 3}, 0}}));
}

TEST(RulesChains, TakeBackThroughATeleportIsAnOrdinarySwipeThatPaysAgain) {
    struct Case {
        int undos;
        CellIndex dot;
        int stockAfter;
        Words popups;
    };
    // The first take-back returns the dot to (0, 0), the teleport puts it on (5, 4), and the run
    // left from there is a second take-back with its own price: 5 - 2 = 3. With a stock of 1 the
    // second one is refused and the dot stays on (5, 4).
    const Case cases[] = {
        {5, {5, 0}, 3, {}},
        // The second take-back finds the stock empty and asks for more.
        {1, {5, 4}, 0, {"You can't undo anymore. Add more Undo ?"}},
    };
    for (const Case& c : cases) {
        InstantPlay play(Board::fromMap("t0002000000000000200010000000t", 6, 5), c.undos);
        play.play("right");
        play.settings.setBool(settings_keys::kFirstSwipeUndo, true);
        play.play("left");
        EXPECT_EQ(play.dot(), c.dot) << c.undos;
        EXPECT_EQ(play.engine().numOfUndo(), c.stockAfter) << c.undos;
        EXPECT_EQ(play.log.popups, c.popups) << c.undos;
    }
}

TEST(RulesChains, TeleportRunOnBlockedLeavesTheDotOnTheTwin) {
    InstantPlay play(boardOf({"00t1", "0t20", "0000"}));
    // Right enters the teleport at (0, 2) and comes out at (1, 1), where the wall at (1, 2) blocks
    // the run-on. The last segment is still the one that led into the teleport.
    play.play("up right");
    EXPECT_EQ(play.dot(), (CellIndex{1, 1}));
    EXPECT_EQ(play.lines().back(), (LineView{{0, 0}, {0, 2}, 0}));
}

TEST(RulesChains, CirclePassBuriesTheTrailAndTheDotMayCrossIt) {
    InstantPlay play(boardOf({"20000", "10000", "00400"}));
    play.play("right");
    EXPECT_EQ(play.lines(), (Lines{{{2, 0}, {2, 2}, -1}, {{2, 2}, {2, 4}, 0}}));
    EXPECT_EQ(play.log.hidden, (std::vector<int>{0}));
    EXPECT_EQ(play.code(2, 0), "0");
    EXPECT_EQ(play.code(2, 1), "0");
    EXPECT_EQ(play.code(2, 3), "d");
    // The wall at (0, 0) stops the run left in column 1, so the way down ends on (2, 1), a cell of
    // the buried segment.
    play.play("up left down");
    EXPECT_EQ(play.dot(), (CellIndex{2, 1}));
    EXPECT_EQ(play.code(2, 1), "d");
}

TEST(RulesChains, TakeBackOfTheRunOnTakesThePassBackForOneUndo) {
    InstantPlay play(boardOf({"20000", "10000", "00400"}));
    play.play("right");
    play.clearLog();
    play.play("left");
    EXPECT_EQ(play.dot(), (CellIndex{2, 0}));
    EXPECT_TRUE(play.lines().empty());
    // The buried segment is shown again before it is taken back in its turn, all within the one
    // undo.
    EXPECT_EQ(play.log.shown, (std::vector<int>{0}));
    EXPECT_EQ(play.engine().numOfUndo(), 4);
    EXPECT_EQ(play.code(2, 1), "0");
}

TEST(RulesChains, TakeBackOfTheRunOnShowsTheBuriedTrailWithItsMarks) {
    // The pass's run-on stops on a pause, so the chained take-back stops
    // there too and the earlier trail can be seen.
    InstantPlay play(boardOf({"00201", "00000", "00430"}));
    play.play("up right down right");
    ASSERT_EQ(play.dot(), (CellIndex{2, 3}));
    ASSERT_EQ(play.lines().back(), (LineView{{2, 2}, {2, 3}, 0}));
    play.play("left");
    EXPECT_EQ(play.dot(), (CellIndex{2, 1}));
    // The three earlier segments are back at count 0, and their cells are marked again to match.
    EXPECT_EQ(play.lines(), (Lines{{{2, 0}, {0, 0}, 0}, {{0, 0}, {0, 1}, 0}, {{0, 1}, {2, 1}, 0}}));
    EXPECT_EQ(play.code(1, 0), "d");
    EXPECT_EQ(play.code(1, 1), "d");
}

TEST(RulesChains, CircleAtTheEdgeClearsTheBoardAndKeepsTheDot) {
    InstantPlay play(boardOf({"001", "004"}));
    play.play("right");
    EXPECT_EQ(play.dot(), (CellIndex{1, 2}));
    // With no room to run on, the segment stays in the trail as buried while its cells are
    // cleared.
    EXPECT_EQ(play.lines(), (Lines{{{1, 0}, {1, 2}, -1}}));
    EXPECT_EQ(play.code(1, 0), "0");
    EXPECT_EQ(play.code(1, 1), "0");
}

TEST(RulesChains, TakeBackLandingOnAPauseStopsThere) {
    InstantPlay play(boardOf({"00001", "00000", "00300"}));
    // The third swipe takes back the second segment alone; going on from the pause would need
    // another swipe.
    play.play("right right left");
    EXPECT_EQ(play.dot(), (CellIndex{2, 2}));
    EXPECT_EQ(play.lines(), (Lines{{{2, 0}, {2, 2}, 0}}));
}

TEST(RulesChains, TargetWinsWhateverIsLeftUnvisited) {
    InstantPlay play(boardOf({"0000", "0000", "0100"}));
    InstantPlayer::Outcome outcome = play.play("right");
    EXPECT_EQ(outcome.rest, InstantPlayer::Rest::Won);
    EXPECT_EQ(play.dot(), (CellIndex{2, 1}));
    EXPECT_EQ(play.log.sounds, (Words{"move", "win"}));
    EXPECT_EQ(play.log.wins, 1);
}

TEST(RulesChains, RingOfArrowsThroughTwoCirclesNeverComesToRest) {
    // The ring runs (0, 1), (0, 3), (2, 3), (2, 1) and back to (0, 1). The circles at (0, 2) and
    // (1, 1) clear the trail on each round, so nothing blocks the dot, and the player has to
    // report Endless instead of waiting for a rest.
    InstantPlay play(boardOf({"0947", "0420", "0608", "0001"}));
    EXPECT_EQ(play.play("up").rest, InstantPlayer::Rest::Settled);
    EXPECT_EQ(play.play("right").rest, InstantPlayer::Rest::Endless);
}

}  // namespace

}  // namespace lumidrift
