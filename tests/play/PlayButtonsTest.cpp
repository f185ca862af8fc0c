/*
 * Presses the play screen's buttons and answers its popups, then checks the shown and stored undo
 * stock, the settings, and the screen that navigation was asked to open. Tests write the settings
 * they depend on before opening the level. Navigation is only recorded, as "level 2" or
 * "categories", so a test can go on looking at the same screen after a choice. Popups tend to
 * appear a frame after the press that causes them, and the menu needs its fade to finish, which is
 * why steps stand between a press and its check.
 */
#include <algorithm>
#include <array>
#include <string>

#include "data/SettingsKeys.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/director/Director.h"
#include "platform/nodes/Scene.h"
#include "platform/services/Random.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"
#include "tests/play/PlayFixture.h"

namespace lumidrift::testing {
namespace {

// Right along the bottom row, then up onto the target.
constexpr const char* kFirstLevelMap = "000010002000000020000020000000";

// The order counts: the first-solve test uses a random number from 0 to 10 as an index into this
// list, so it must match the order the win popup draws from.
constexpr std::array<const char*, 11> kPraise = {
    "Superb",    "Congratulations", "Outstanding", "Splendid",  "Great",      "Brilliant",
    "Marvelous", "Fantastic",       "Astonishing", "Wonderful", "Spectacular"};

class PlayButtonsTest : public PlayFixture {
  protected:
    void setStock(int stock) { game.settings().setIntegerForKey(settings_keys::kNumOfUndo, stock); }
    int storedStock() { return game.settings().getIntegerForKey(settings_keys::kNumOfUndo); }
    std::string shownStock() const {
        return dynamic_cast<lumi::Text*>(child("text_undo"))->getString();
    }
    // The floating changes beside the counter.
    std::vector<lumi::Text*> floatingLabels() const {
        // These labels carry no name, which is what sets them apart from the screen's named texts
        // such as "text_undo". An unnamed text added directly to the root for another purpose
        // would be counted as well.
        std::vector<lumi::Text*> labels;
        for (lumi::Node* node : root()->getChildren()) {
            auto* text = dynamic_cast<lumi::Text*>(node);
            if (text != nullptr && text->getName().empty()) {
                labels.push_back(text);
            }
        }
        return labels;
    }
    void solveFirstLevel() {
        swipe(Direction::Right);
        settle();
        swipe(Direction::Up);
        settle();
    }
    // Finds the win popup's text without knowing which word was drawn, by trying every word with
    // and without the line about the granted undo. Empty when no such popup is up.
    std::string winText() const {
        for (const char* word : kPraise) {
            for (const char* tail : {"!", "!\nYou got +1 Undos"}) {
                if (popupShows(std::string(word) + tail)) {
                    return std::string(word) + tail;
                }
            }
        }
        return "";
    }
};

TEST_F(PlayButtonsTest, AChangeOfTheStockFloatsUpAndFadesOut) {
    setStock(2);
    open(addLevel(kFirstLevelMap, 6, 5));
    // The dismissal of the rewarded ad is what grants the undo: the stock goes from 2 to 3 both on
    // screen and in the settings, and the label shows the difference.
    game.ads.deliverDismissed("reward_popup");
    EXPECT_EQ(shownStock(), "3");
    EXPECT_EQ(storedStock(), 3);
    auto labels = floatingLabels();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->getString(), "+1");
    EXPECT_EQ(labels[0]->getTextColor(), (lumi::Color4B{92, 164, 169, 255}));
    float startY = labels[0]->getPositionY();
    game.stepSeconds(0.25);
    EXPECT_GT(labels[0]->getPositionY(), startY);
    // With the 0.25 seconds above this makes 0.55, by which time the label must be gone from the
    // root, not merely transparent.
    game.stepSeconds(0.3);
    EXPECT_TRUE(floatingLabels().empty());
}

TEST_F(PlayButtonsTest, AGoneScreenIsNoLongerTheAdsListener) {
    open(addLevel(kFirstLevelMap, 6, 5));
    // The screen's undo counter listens for the rewarded ad.
    ASSERT_NE(game.ads.listener, nullptr);
    // A screen that registers no listener of its own replaces it.
    lumi::Director::getInstance().replaceScene(
        lumi::Scene::create(lumi::Director::getInstance().getVisibleSize()));
    game.step(3);
    EXPECT_EQ(game.ads.listener, nullptr);
}

TEST_F(PlayButtonsTest, TheUndoButtonTakesTheNewestMoveBackForOneUndo) {
    setStock(3);
    game.settings().setBoolForKey(settings_keys::kFirstSwipeUndo, true);
    open(addLevel(kFirstLevelMap, 6, 5));
    swipe(Direction::Right);
    settle();
    release(child("button_reset"));
    // Checked before settle(), since the label would be gone after it. It also shows that the undo
    // is paid for at the press, not when the dot has come back.
    ASSERT_FALSE(floatingLabels().empty());
    EXPECT_EQ(floatingLabels()[0]->getString(), "-1");
    settle();
    EXPECT_EQ(rules().dotCell(), (CellIndex{5, 0}));
    EXPECT_EQ(shownStock(), "2");
    EXPECT_EQ(storedStock(), 2);
}

TEST_F(PlayButtonsTest, PressingUndoWhileTheDotMovesCostsNothing) {
    setStock(3);
    game.settings().setBoolForKey(settings_keys::kFirstSwipeUndo, true);
    open(addLevel(std::string(26, '0'), 2, 13));
    swipe(Direction::Right);
    // The slide of twelve cells makes sure the press falls into a move. It must neither cost an
    // undo nor be kept for later: the stock stays at 3 and the trail keeps its one line.
    ASSERT_TRUE(rules().isMoving());
    release(child("button_reset"));
    settle();
    EXPECT_EQ(storedStock(), 3);
    EXPECT_EQ(rules().trail().lines().size(), 1u);
}

TEST_F(PlayButtonsTest, UndoWithNoneLeftPulsesAndOffersMore) {
    setStock(0);
    open(addLevel(kFirstLevelMap, 6, 5));
    swipe(Direction::Right);
    settle();
    release(child("button_reset"));
    // The counter pulses in the same frame as the press, while the offer follows in the next, so
    // the two are checked on either side of the step.
    EXPECT_GT(child("text_undo")->getScale(), 1.0f);
    EXPECT_EQ(popupCount(), 0);
    game.step();
    EXPECT_TRUE(popupShows("You can't undo anymore. Add more Undo ?"));
    choose("Yes");
    choose("View Ad +1 Undo");
    EXPECT_EQ(game.ads.shows, std::vector<std::string>{"reward_popup"});
    // Accepting the offer only shows the ad; the move that could not be taken back stays as it
    // was.
    EXPECT_EQ(rules().dotCell(), (CellIndex{5, 4}));
}

TEST_F(PlayButtonsTest, UndoOnAnEmptyTrailDoesNothing) {
    // With no undos left a press would normally bring up the offer, so no popup here means that
    // the empty trail is noticed first.
    setStock(0);
    open(addLevel(kFirstLevelMap, 6, 5));
    release(child("button_reset"));
    game.step(2);
    EXPECT_EQ(popupCount(), 0);
}

TEST_F(PlayButtonsTest, TheMenuFadesInAndOut) {
    open(addLevel(kFirstLevelMap, 6, 5));
    lumi::Node* menu = child("layout_menu");
    EXPECT_FALSE(menu->isVisible());
    release(child("button_menu"));
    // Visible from the first frame of the fade in, but on the way out hidden only once the fade is
    // over.
    EXPECT_TRUE(menu->isVisible());
    game.stepSeconds(0.55);
    EXPECT_EQ(menu->getOpacity(), 255);
    release(menuChild("button_resume"));
    game.stepSeconds(0.55);
    EXPECT_FALSE(menu->isVisible());
}

TEST_F(PlayButtonsTest, TheSwitchesToggleTheirSettingsAndTitles) {
    game.settings().setBoolForKey(settings_keys::kSoundOn, true);
    game.settings().setBoolForKey(settings_keys::kSwipeToUndo, true);
    open(addLevel(kFirstLevelMap, 6, 5));
    auto* sound = dynamic_cast<lumi::Button*>(menuChild("button_sound"));
    auto* swipeSwitch = dynamic_cast<lumi::Button*>(menuChild("button_disable_swipe"));
    EXPECT_EQ(sound->getTitleText(), "Sound On");
    EXPECT_EQ(swipeSwitch->getTitleText(), "Swipe to Undo On");
    release(child("button_menu"));
    game.stepSeconds(0.55);
    release(sound);
    release(swipeSwitch);
    EXPECT_EQ(sound->getTitleText(), "Sound Off");
    EXPECT_FALSE(game.settings().getBoolForKey(settings_keys::kSoundOn));
    // Switching the sound off also silences the shared audio player, not just the stored setting.
    EXPECT_FLOAT_EQ(lumi::AudioPlayer::getInstance().getEffectsVolume(), 0.0f);
    EXPECT_EQ(swipeSwitch->getTitleText(), "Swipe to Undo Off");
    EXPECT_FALSE(game.settings().getBoolForKey(settings_keys::kSwipeToUndo));
}

TEST_F(PlayButtonsTest, RestartReopensTheSameLevel) {
    // This level comes first so that the open one is the second. A restart that went back to the
    // start of the category would ask for "level 1".
    addLevel(kFirstLevelMap, 6, 5);
    open(addLevel(kFirstLevelMap, 6, 5));
    release(child("button_menu"));
    game.stepSeconds(0.55);
    release(menuChild("button_restart"));
    EXPECT_EQ(navigation.opened, std::vector<std::string>{"level 2"});
}

TEST_F(PlayButtonsTest, QuitAsksFirstAndNoKeepsTheMenuOpen) {
    open(addLevel(kFirstLevelMap, 6, 5));
    release(child("button_menu"));
    game.stepSeconds(0.55);
    release(menuChild("button_quit"));
    game.step();
    EXPECT_TRUE(popupShows("Are you sure you want to quit this level?"));
    choose("No");
    EXPECT_TRUE(navigation.opened.empty());
    EXPECT_TRUE(child("layout_menu")->isVisible());
    release(menuChild("button_quit"));
    game.step();
    choose("Yes");
    EXPECT_EQ(navigation.opened, std::vector<std::string>{"categories"});
}

TEST_F(PlayButtonsTest, AFirstSolveGrantsAnUndoAndNextOpensTheNextLevel) {
    setStock(0);
    open(addLevel(kFirstLevelMap, 6, 5));
    addLevel(kFirstLevelMap, 6, 5);
    // Draws the number the win popup is going to draw, then seeds again so that the game gets the
    // same one. This holds only as long as nothing else takes a random number between the second
    // seeding and the popup.
    lumi::seedRandom(7);
    int word = lumi::random(0, 10);
    lumi::seedRandom(7);
    solveFirstLevel();
    EXPECT_EQ(winText(),
              std::string(kPraise.at(static_cast<std::size_t>(word))) + "!\nYou got +1 Undos");
    EXPECT_EQ(storedStock(), 1);
    // The stored progress of the category moves from nothing to 1 with the first solve.
    EXPECT_EQ(game.settings().getIntegerForKey("unlock_level_category_Test Drive"), 1);
    choose("Next");
    EXPECT_EQ(navigation.opened, std::vector<std::string>{"level 2"});
}

TEST_F(PlayButtonsTest, ASolvedLevelAgainGrantsNothingAndNextAfterTheLastGoesToTheCategories) {
    setStock(0);
    // Progress beyond this level marks it as solved before, so solving it again must leave both
    // the 5 and the stock alone.
    game.settings().setIntegerForKey("unlock_level_category_Test Drive", 5);
    open(addLevel(kFirstLevelMap, 6, 5));
    solveFirstLevel();
    std::string text = winText();
    ASSERT_FALSE(text.empty());
    // The longer text ends in "Undos", so a closing exclamation mark means that no undo was
    // promised.
    EXPECT_EQ(text.back(), '!');
    EXPECT_EQ(storedStock(), 0);
    EXPECT_EQ(game.settings().getIntegerForKey("unlock_level_category_Test Drive"), 5);
    choose("Next");
    EXPECT_EQ(navigation.opened, std::vector<std::string>{"categories"});
}

}  // namespace
}  // namespace lumidrift::testing
