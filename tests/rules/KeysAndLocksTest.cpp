#include <gtest/gtest.h>

#include "tests/rules/RulesFixture.h"

namespace lumidrift {

namespace {

using Words = std::vector<std::string>;

TEST(RulesKeysAndLocks, KeyOpensTheLocksAheadInTheSameSlide) {
    InstantPlay play(boardOf({"00001", "00000", "0k0l0"}));
    play.play("right");
    EXPECT_EQ(play.dot(), (CellIndex{2, 4}));
    EXPECT_EQ(play.code(2, 1), "dk");
    EXPECT_EQ(play.code(2, 3), "d0l");
    // Once while the slide is resolved, once at the end of the move.
    EXPECT_EQ(play.log.sounds, (Words{"key", "move", "key"}));
}

TEST(RulesKeysAndLocks, ASlideRefusedOnAStuckTileOpensNothing) {
    // Onto the stuck tile, then a swipe whose slide would pass the key.
    InstantPlay play(boardOf({"00001", "00000", "05k0l"}));
    play.play("right");
    ASSERT_EQ(play.dot(), (CellIndex{2, 1}));
    play.clearLog();
    play.play("right");
    EXPECT_EQ(play.dot(), (CellIndex{2, 1}));
    EXPECT_EQ(play.code(2, 4), "l");
    EXPECT_TRUE(play.log.locks.empty());
    EXPECT_TRUE(play.log.sounds.empty());
}

TEST(RulesKeysAndLocks, KeySoundsAtTheEndOfEveryMoveWhileCovered) {
    InstantPlay play(boardOf({"01000", "0l000", "0k000"}));
    play.play("right");
    play.clearLog();
    // A move up, and its take-back: the first segment still holds the key.
    play.play("up down");
    EXPECT_EQ(play.log.sounds, (Words{"move", "key", "undo", "key"}));
}

TEST(RulesKeysAndLocks, TakingTheKeyBackClosesEveryLock) {
    InstantPlay play(boardOf({"0l001", "00000", "0k0l0"}));
    play.play("right");
    EXPECT_EQ(play.code(0, 1), "0l");
    play.clearLog();
    play.play("left");
    EXPECT_EQ(play.code(0, 1), "l");
    EXPECT_EQ(play.code(2, 3), "l");
    EXPECT_EQ(play.code(2, 1), "k");
    EXPECT_EQ(play.log.locks, (std::vector<bool>{false}));
    EXPECT_EQ(play.log.sounds, (Words{"undo"}));
}

TEST(RulesKeysAndLocks, BuriedTrailStillHoldsTheKey) {
    // The key is passed, then a circle buries the trail: the locks stay open,
    // and passing the key again opens them again with its sound.
    InstantPlay play(boardOf({"00000", "l0000", "0k400"}));
    play.play("right");
    EXPECT_EQ(play.lines().front().activeCount, -1);
    EXPECT_EQ(play.code(2, 1), "k");
    EXPECT_EQ(play.code(1, 0), "0l");
    play.play("up left down");
    EXPECT_EQ(play.dot(), (CellIndex{2, 0}));
    play.clearLog();
    play.play("right");
    EXPECT_EQ(play.log.sounds.front(), "key");
}

TEST(RulesKeysAndLocks, EitherKeyOpensBothLocks) {
    for (const char* word : {"right", "up"}) {
        InstantPlay play(boardOf({"0l001", "k0000", "0000l", "0k000"}));
        play.play(word);
        EXPECT_EQ(play.code(0, 1), "0l") << word;
        EXPECT_EQ(play.code(2, 4), "0l") << word;
    }
}

}  // namespace

}  // namespace lumidrift
