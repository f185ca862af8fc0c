/*
 * Plays short scripts of swipes and undo presses on tiny boards and checks what they do to the
 * undo stock, the dot, the locks, the popups and the stored settings. The stock is held by the
 * engine and kept in the settings store too, so the tests of a change read both sides. The later
 * tests carry on to won levels: a win can raise the progress saved under the category's name, and
 * a first win adds one undo.
 */
#include <gtest/gtest.h>

#include <limits>

#include "data/MemoryKeyValueStore.h"
#include "data/SettingsKeys.h"
#include "engine/LevelCompletion.h"
#include "engine/UndoStock.h"
#include "tests/rules/RulesFixture.h"

namespace lumidrift {

namespace {

using Words = std::vector<std::string>;

const char* const kHint = "You can disable swipe backward to undo in setting menu";
const char* const kNoUndoLeft = "You can't undo anymore. Add more Undo ?";

TEST(RulesUndo, ButtonTakesMovesBackNewestFirst) {
    InstantPlay play(boardOf({"00000", "00000", "00001"}), 3);
    play.play("up right");
    play.play("undo");
    // The dot starts at (2, 0), runs up to (0, 0) and then right, so the newest move taken back
    // ends on (0, 0) and the next one on (2, 0), while the stock goes 3, 2, 1.
    EXPECT_EQ(play.dot(), (CellIndex{0, 0}));
    EXPECT_EQ(play.engine().numOfUndo(), 2);
    EXPECT_EQ(play.log.stockChanges, (std::vector<int>{-1}));
    play.play("undo");
    EXPECT_EQ(play.dot(), (CellIndex{2, 0}));
    EXPECT_TRUE(play.lines().empty());
    EXPECT_EQ(play.settings.getInt(settings_keys::kNumOfUndo), 1);
    // The first take-back ever showed the hint, once.
    EXPECT_EQ(play.log.popups, (Words{kHint}));
}

TEST(RulesUndo, ButtonWithAnEmptyTrailDoesNothing) {
    // With no undo left a press would otherwise ask the player to add more, so the zero case shows
    // that the empty trail counts before the empty stock.
    for (int undos : {0, 4}) {
        InstantPlay play(boardOf({"0001", "0000"}), undos);
        play.play("undo");
        EXPECT_TRUE(play.log.popups.empty()) << undos;
        EXPECT_TRUE(play.log.stockChanges.empty()) << undos;
        EXPECT_FALSE(play.settings.getBool(settings_keys::kFirstSwipeUndo)) << undos;
    }
}

TEST(RulesUndo, ButtonWithAnEmptyStockAsksAndLeavesTheBoard) {
    InstantPlay play(boardOf({"0001", "0000"}), 0);
    play.play("right");
    play.play("undo");
    EXPECT_EQ(play.dot(), (CellIndex{1, 3}));
    EXPECT_EQ(play.lines().size(), 1u);
    EXPECT_EQ(play.log.popups, (Words{kNoUndoLeft}));
    EXPECT_TRUE(play.engine().readyForSwipe());
}

TEST(RulesUndo, ButtonWorksWithTheSwipeSwitchOff) {
    InstantPlay play(boardOf({"0001", "0000"}), 2, false);
    // Left straight after right is the swipe that would take the move back. With the switch off it
    // changes nothing, so the dot is still at (1, 3) and both undos are left for the button.
    play.play("right left");
    EXPECT_EQ(play.dot(), (CellIndex{1, 3}));
    play.play("undo");
    EXPECT_EQ(play.dot(), (CellIndex{1, 0}));
    EXPECT_EQ(play.engine().numOfUndo(), 1);
}

TEST(RulesUndo, ButtonTakingTheKeyBackClosesTheLocks) {
    InstantPlay play(boardOf({"0l001", "00000", "0k000"}));
    play.play("right");
    // An assertion, because the undo proves nothing unless the swipe over the key at (2, 1) has
    // opened the lock first.
    ASSERT_EQ(play.code(0, 1), "0l");
    play.play("undo");
    EXPECT_EQ(play.code(0, 1), "l");
}

TEST(RulesUndo, StockChangesAreStoredAndTold) {
    MemoryKeyValueStore settings = playerSettings(2);
    EventLog log;
    MoveEngine engine(PlayState::start(boardOf({"01"})), settings, log, LevelIdentity{});
    EXPECT_EQ(engine.numOfUndo(), 2);
    // The argument is a change and not a new total: 2 + 1 is 3, adding 0 keeps 3, and -3 brings it
    // to 0. The change of 0 is told as well.
    engine.setNumOfUndo(1);
    engine.setNumOfUndo(0);
    engine.setNumOfUndo(-3);
    EXPECT_EQ(engine.numOfUndo(), 0);
    EXPECT_EQ(settings.getInt(settings_keys::kNumOfUndo), 0);
    EXPECT_EQ(log.stockChanges, (std::vector<int>{1, 0, -3}));
}

TEST(RulesUndo, MissingStockReadsAsNone) {
    MemoryKeyValueStore settings;
    EventLog log;
    MoveEngine engine(PlayState::start(boardOf({"01"})), settings, log, LevelIdentity{});
    EXPECT_EQ(engine.numOfUndo(), 0);
}

TEST(RulesUndo, StockStaysWithinItsBoundsWhereverItIsReadGrantedOrStored) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        int stored;
        int read;  // the stock the rules start from
        int delta;
        int after;  // the stock, held and stored
        int told;   // the change the events report
    };
    // The change told is the one that took hold, after minus read, which can differ from the one
    // asked for. Adding kMax to 5 stops at 999'999 and tells 999'994; adding kMin to 5 stops at 0
    // and tells -5.
    const Case cases[] = {
        {5, 5, 1, 6, 1},                        // an ordinary grant
        {999'998, 999'998, 1, 999'999, 1},      // the last one that fits
        {999'999, 999'999, 1, 999'999, 0},      // a full stock takes no more
        {kMax, 999'999, 1, 999'999, 0},         // a stock edited into the file
        {kMax, 999'999, 0, 999'999, 0},         // stored back within bounds
        {5, 5, kMax, 999'999, 999'994},         // a grant that would overflow
        {-5, 0, 0, 0, 0},                       // negative reads as none
        {kMin, 0, 1, 1, 1},                     // the lowest stored
        {0, 0, -1, 0, 0},                       // never below none
        {5, 5, kMin, 0, -5},                    // a change that would underflow
        {1'000'000, 999'999, -1, 999'998, -1},  // spent from the ceiling
    };
    for (const Case& c : cases) {
        MemoryKeyValueStore settings = playerSettings(c.stored);
        EventLog log;
        MoveEngine engine(PlayState::start(boardOf({"01"})), settings, log, LevelIdentity{});
        EXPECT_EQ(engine.numOfUndo(), c.read) << c.stored;
        engine.setNumOfUndo(c.delta);
        EXPECT_EQ(engine.numOfUndo(), c.after) << c.stored << " " << c.delta;
        EXPECT_EQ(settings.getInt(settings_keys::kNumOfUndo), c.after)
            << c.stored << " " << c.delta;
        EXPECT_EQ(log.stockChanges, (std::vector<int>{c.told})) << c.stored << " " << c.delta;
    }
}

// The win adds its undo to a stock already cut to the ceiling. Adding it to the raw stored number,
// the largest an int can hold, would overflow.
TEST(RulesUndo, AWinOnTheLargestStoredStockKeepsEveryUndo) {
    MemoryKeyValueStore settings = playerSettings(std::numeric_limits<int>::max());
    EventLog log;
    InstantPlayer player(PlayState::start(boardOf({"0001"})), settings,
                         LevelIdentity{"The Start", 1}, &log);
    EXPECT_EQ(player.swipe(Direction::Right).rest, InstantPlayer::Rest::Won);
    EXPECT_TRUE(log.firstWin);
    EXPECT_EQ(player.engine().numOfUndo(), kMaxNumOfUndo);
    EXPECT_EQ(settings.getInt(settings_keys::kNumOfUndo), kMaxNumOfUndo);
}

TEST(RulesLevelCompletion, RaisesProgressAndGrantsOnTheFirstSolveOfTheNextLevel) {
    struct Case {
        int stored;
        int level;
        bool firstWin;
        int after;
    };
    // Progress ends as the larger of the stored value and the level won, but a win counts as the
    // first only when the level is exactly one above the stored value: 4 after 3 counts, 5 after 2
    // does not, though both raise the number.
    const Case cases[] = {
        {0, 1, true, 1},                     // nothing stored yet
        {3, 4, true, 4},                     // the next level
        {4, 2, false, 4},                    // replayed: nothing written
        {5, 3, false, 5}, {2, 5, false, 5},  // further than the next one: raised, no undo
    };
    for (const Case& c : cases) {
        MemoryKeyValueStore settings;
        settings.setInt("unlock_level_category_The Start", c.stored);
        EXPECT_EQ(recordLevelWin(settings, "The Start", c.level), c.firstWin) << c.level;
        EXPECT_EQ(settings.getInt("unlock_level_category_The Start"), c.after) << c.level;
    }
}

TEST(RulesLevelCompletion, ProgressKeyHoldsTheNameWithItsSpace) {
    MemoryKeyValueStore settings;
    // A decoy under the name without its space. Were the key built that way, the win of level 1
    // would find progress 3 and count as a replay.
    settings.setInt("unlock_level_category_TheStart", 3);
    EXPECT_TRUE(recordLevelWin(settings, "The Start", 1));
    EXPECT_EQ(settings_keys::progressKey("The Start"), "unlock_level_category_The Start");
}

TEST(RulesLevelCompletion, FirstWinAddsAnUndoOnce) {
    // Stored 0 makes level 1 the next level, so the stock goes from 5 to 6. Stored 1 makes the
    // same win a replay, and stock and progress stay as they were.
    for (int stored : {0, 1}) {
        MemoryKeyValueStore settings = playerSettings(5);
        settings.setInt(settings_keys::progressKey("The Start"), stored);
        EventLog log;
        InstantPlayer player(PlayState::start(boardOf({"0001"})), settings,
                             LevelIdentity{"The Start", 1}, &log);
        EXPECT_EQ(player.swipe(Direction::Right).rest, InstantPlayer::Rest::Won);
        EXPECT_EQ(player.engine().numOfUndo(), stored == 0 ? 6 : 5);
        EXPECT_EQ(log.firstWin, stored == 0);
        EXPECT_EQ(settings.getInt(settings_keys::progressKey("The Start")), 1);
    }
}

}  // namespace

}  // namespace lumidrift
