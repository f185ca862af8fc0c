/*
 * Drives the play screen by key presses alone and checks where the dot lands, what is stored and
 * which screen is asked for. Most tests open a small level, press a key, let the game run until
 * the move or fade is over, and then compare. The same key means different things depending on
 * what is on top, so the tests cover the board, the open menu and a popup in turn, as well as the
 * intro and a dot in motion.
 */
#include <string>

#include "data/SettingsKeys.h"
#include "platform/widgets/Button.h"
#include "tests/play/PlayFixture.h"

namespace lumidrift::testing {
namespace {

constexpr const char* kFirstLevelMap = "000010002000000020000020000000";

class KeysTest : public PlayFixture {
  protected:
    // The stock covers each take-back in these tests, so no undo key runs into an empty stock.
    void SetUp() override {
        game.settings().setIntegerForKey(settings_keys::kNumOfUndo, 5);
        game.settings().setBoolForKey(settings_keys::kFirstSwipeUndo, true);
    }
};

// Two presses in a row and the cell the dot must rest on after both. The dot starts at the bottom
// left, {5, 0}, of an empty board of 6 rows and 5 columns: "up" takes it to {0, 0}, and "right"
// from there to {0, 4}.
struct KeySwipe {
    const char* first;
    const char* key;
    CellIndex reached;
};

class KeySwipes : public KeysTest, public ::testing::WithParamInterface<KeySwipe> {};

TEST_P(KeySwipes, SlideTheDotAsADragWould) {
    game.settings().setBoolForKey(settings_keys::kSwipeToUndo, true);
    open(addLevel(std::string(30, '0'), 6, 5));
    press(GetParam().first);
    settle();
    // On from the first slide's end, or back along it.
    press(GetParam().key);
    settle();
    EXPECT_EQ(rules().dotCell(), GetParam().reached) << GetParam().key;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeySwipes,
    ::testing::Values(KeySwipe{"up", "right", {0, 4}}, KeySwipe{"up", "d", {0, 4}},
                      KeySwipe{"up", "down", {5, 0}}, KeySwipe{"up", "s", {5, 0}},
                      KeySwipe{"right", "up", {0, 4}}, KeySwipe{"right", "w", {0, 4}},
                      KeySwipe{"right", "left", {5, 0}}, KeySwipe{"right", "a", {5, 0}}));

TEST_F(KeysTest, NothingHappensDuringTheIntro) {
    // The false keeps the board in its intro. The keys come half a second in, and the later 1.3
    // seconds give a press that was wrongly stored time to show its effect.
    open(addLevel(kFirstLevelMap, 6, 5), false);
    game.stepSeconds(0.5);
    press("right");
    press("escape");
    press("r");
    game.stepSeconds(1.3);
    EXPECT_EQ(rules().dotCell(), (CellIndex{5, 0}));
    EXPECT_FALSE(child("layout_menu")->isVisible());
    EXPECT_TRUE(navigation.opened.empty());
}

TEST_F(KeysTest, AKeySwipeWhileTheDotMovesIsRefused) {
    open(addLevel(std::string(26, '0'), 2, 13));
    press("right");
    // Twelve cells take 0.36 seconds, about 22 frames, so after three the dot is still under way.
    // Had "up" been taken or queued, it would end at {0, 12} rather than {1, 12}.
    game.step(3);
    ASSERT_TRUE(rules().isMoving());
    press("up");
    settle();
    EXPECT_EQ(rules().dotCell(), (CellIndex{1, 12}));
}

TEST_F(KeysTest, UndoKeysTakeTheNewestMoveBackForOneUndo) {
    for (const char* key : {"z", "u", "backspace"}) {
        open(addLevel(kFirstLevelMap, 6, 5));
        press("right");
        settle();
        press(key);
        settle();
        EXPECT_EQ(rules().dotCell(), (CellIndex{5, 0})) << key;
    }
    // Each of the three keys paid for one take-back, on a freshly opened level: 5 - 3 = 2. The
    // stock carries over from one level to the next.
    EXPECT_EQ(game.settings().getIntegerForKey(settings_keys::kNumOfUndo), 2);
}

TEST_F(KeysTest, EscapeOpensAndClosesTheMenuWhichCoversTheBoard) {
    open(addLevel(kFirstLevelMap, 6, 5));
    press("escape");
    // The menu fades, so its visibility is checked only after the fade has had time to end. On the
    // way out this matters most, as the menu hides when the fade is done.
    game.stepSeconds(0.6);
    EXPECT_TRUE(child("layout_menu")->isVisible());
    press("right");
    settle();
    EXPECT_EQ(rules().dotCell(), (CellIndex{5, 0}));
    press("escape");
    game.stepSeconds(0.6);
    EXPECT_FALSE(child("layout_menu")->isVisible());
}

TEST_F(KeysTest, RRestartsAndMSwitchesTheSound) {
    game.settings().setBoolForKey(settings_keys::kSoundOn, true);
    open(addLevel(kFirstLevelMap, 6, 5));
    press("m");
    EXPECT_FALSE(game.settings().getBoolForKey(settings_keys::kSoundOn));
    EXPECT_EQ(dynamic_cast<lumi::Button*>(menuChild("button_sound"))->getTitleText(), "Sound Off");
    press("r");
    EXPECT_EQ(navigation.opened, std::vector<std::string>{"level 1"});
}

TEST_F(KeysTest, UnderAPopupOnlyItsKeysWork) {
    open(addLevel(kFirstLevelMap, 6, 5));
    press("escape");
    game.stepSeconds(0.6);
    release(menuChild("button_quit"));
    game.stepSeconds(0.4);
    ASSERT_TRUE(popupShows("Are you sure you want to quit this level?"));
    // Without the popup "r" would ask for the level again, which would show up in
    // navigation.opened.
    press("r");
    press("z");
    EXPECT_TRUE(navigation.opened.empty());
    // Escape takes the last button, "No"; Enter the first, "Yes".
    press("escape");
    game.step();
    EXPECT_EQ(popupCount(), 0);
    EXPECT_TRUE(navigation.opened.empty());
    release(menuChild("button_quit"));
    game.stepSeconds(0.4);
    press("return");
    EXPECT_EQ(navigation.opened, std::vector<std::string>{"categories"});
}

TEST_F(KeysTest, QInTheOpenMenuAsksToQuitAndEnterLeaves) {
    open(addLevel(kFirstLevelMap, 6, 5));
    press("q");
    game.stepSeconds(0.4);
    EXPECT_EQ(popupCount(), 0) << "Quit is a button of the menu, which is closed";
    press("escape");
    game.stepSeconds(0.6);
    press("q");
    game.stepSeconds(0.4);
    ASSERT_TRUE(popupShows("Are you sure you want to quit this level?"));
    press("return");
    EXPECT_EQ(navigation.opened, std::vector<std::string>{"categories"});
}

// Both of the win popup's buttons act, so Escape takes neither: "Share" is
// not a way to dismiss it.
TEST_F(KeysTest, EscapeLeavesTheWinPopupOpenAndSpaceTakesItsNext) {
    open(addLevel(kFirstLevelMap, 6, 5));
    // A second level gives "Next" somewhere to go; after the last level it leads to the categories
    // instead.
    addLevel(kFirstLevelMap, 6, 5);
    press("right");
    settle();
    press("up");
    settle();
    // The level is solved by now, so this swipe key and the Escape after it both meet the win
    // popup, which must survive them.
    press("left");
    settle();
    press("escape");
    game.step(3);
    EXPECT_NE(popupButton("Next"), nullptr);
    EXPECT_TRUE(game.share.requests.empty());
    EXPECT_TRUE(navigation.opened.empty());
    press("space");
    EXPECT_EQ(navigation.opened, std::vector<std::string>{"level 2"});
}

}  // namespace
}  // namespace lumidrift::testing
