// Input reaches only what the player sees on top: no swipe while the dot is
// under way, whatever chain moves it, and under a popup only that popup.
#include <ostream>
#include <string>
#include <vector>

#include "data/SettingsKeys.h"
#include "platform/director/Director.h"
#include "tests/play/PlayFixture.h"
#include "ui/MessagePopup.h"

namespace lumidrift::testing {
namespace {

constexpr const char* kFirstLevelMap = "000010002000000020000020000000";

// The dot starts at the bottom left, slides right onto the arrow and is
// pushed up; taking the push back takes the long slide back with it.
constexpr const char* kArrowAtTheEndMap =
    "0000000000000"
    "0000000000000"
    "0000000000006";
constexpr CellIndex kStart{2, 0};
constexpr CellIndex kPushedTo{0, 12};

class TopmostInputTest : public PlayFixture {
  protected:
    void SetUp() override {
        game.settings().setIntegerForKey(settings_keys::kNumOfUndo, 5);
        game.settings().setBoolForKey(settings_keys::kFirstSwipeUndo, true);
        game.settings().setBoolForKey(settings_keys::kSwipeToUndo, true);
    }

    // Several presses in one frame, as a keyboard's repeat or a fast hand gives.
    void pressInOneFrame(const std::string& key, int times) {
        lumi::Director& director = lumi::Director::getInstance();
        director.startFrame();
        for (int press = 0; press < times; ++press) {
            director.handleKey(key);
        }
        director.finishFrame();
    }

  public:
    // The ways the play screen opens its popups, for the table below.
    void askToQuit() {
        release(child("button_menu"));
        game.stepSeconds(0.6);
        release(menuChild("button_quit"));
    }
    void offerMore() { release(child("button_buy_undo")); }
    void undoWithNoneLeft() {
        screen().setNumOfUndo(-rules().numOfUndo());
        press("z");
    }
    // With swiping back switched off the hint comes and nothing is taken back.
    void firstSwipeBack() {
        game.settings().setBoolForKey(settings_keys::kFirstSwipeUndo, false);
        game.settings().setBoolForKey(settings_keys::kSwipeToUndo, false);
        press("left");
    }

  protected:
    void expectSpriteOnTheRulesCell() const {
        lumi::Node* dot = child("layout_main")->getChildByName("dot");
        ASSERT_NE(dot, nullptr);
        lumi::Vec2 expected = screen().geometry().getRealPositionByIndex(rules().dotCell());
        EXPECT_NEAR(dot->getPosition().x, expected.x, 0.5f);
        EXPECT_NEAR(dot->getPosition().y, expected.y, 0.5f);
    }
};

// A swipe key by its name, or a drag when there is none.
struct SwipeDuringChain {
    const char* key;
};

void PrintTo(const SwipeDuringChain& swipe, std::ostream* out) {
    *out << (swipe.key != nullptr ? swipe.key : "drag");
}

class SwipesDuringAChainedTakeBack : public TopmostInputTest,
                                     public ::testing::WithParamInterface<SwipeDuringChain> {};

TEST_P(SwipesDuringAChainedTakeBack, AreRefused) {
    open(addLevel(kArrowAtTheEndMap, 3, 13));
    press("right");
    settle();
    ASSERT_EQ(rules().dotCell(), kPushedTo);
    press("z");
    // The push is taken back in two cells; the long slide back follows on.
    for (int frames = 0; rules().dotCell() != kStart && frames < 30; ++frames) {
        game.step();
    }
    ASSERT_TRUE(rules().isMoving());
    ASSERT_EQ(rules().dotCell(), kStart);
    int slides = soundCount("audio/move.mp3");
    if (GetParam().key != nullptr) {
        press(GetParam().key);
    } else {
        swipe(Direction::Right);
    }
    settle();
    EXPECT_EQ(soundCount("audio/move.mp3"), slides) << "a slide started";
    EXPECT_EQ(rules().dotCell(), kStart);
    EXPECT_TRUE(rules().trail().empty());
    expectSpriteOnTheRulesCell();
}

INSTANTIATE_TEST_SUITE_P(Inputs, SwipesDuringAChainedTakeBack,
                         ::testing::Values(SwipeDuringChain{"right"}, SwipeDuringChain{"d"},
                                           SwipeDuringChain{"up"}, SwipeDuringChain{nullptr}));

TEST_F(TopmostInputTest, UndoPressesInOneFrameWithNoneLeftAskOnce) {
    game.settings().setIntegerForKey(settings_keys::kNumOfUndo, 0);
    open(addLevel(kFirstLevelMap, 6, 5));
    press("right");
    settle();
    pressInOneFrame("z", 6);
    game.step();
    EXPECT_EQ(popupCount(), 1);
    choose("Nah");
    game.step(2);
    EXPECT_EQ(popupCount(), 0);
}

// The one-time hint and the question of an empty stock come from one swipe
// back: the question waits for the hint to be answered.
TEST_F(TopmostInputTest, TheHintAndTheQuestionOpenOneAfterTheOther) {
    game.settings().setIntegerForKey(settings_keys::kNumOfUndo, 0);
    game.settings().setBoolForKey(settings_keys::kFirstSwipeUndo, false);
    open(addLevel(kFirstLevelMap, 6, 5));
    press("right");
    settle();
    press("left");
    game.step();
    EXPECT_EQ(popupCount(), 1);
    EXPECT_TRUE(popupShows("You can disable swipe backward to undo in setting menu"));
    choose("Got it");
    EXPECT_EQ(popupCount(), 1);
    EXPECT_TRUE(popupShows("You can't undo anymore. Add more Undo ?"));
    choose("Nah");
    EXPECT_EQ(popupCount(), 0);
}

// A finger already down when the win popup comes up (the last slide was
// short) goes on dragging: its swipe must not move the dot under the popup.
TEST_F(TopmostInputTest, ADragBegunBeforeAPopupMovesNothingUnderIt) {
    open(addLevel(kFirstLevelMap, 6, 5));
    lumi::Vec2 middle{320, 568};
    touchFrame(lumi::TouchPhase::Began, middle);
    MessagePopup::create()->showMessage(root(), "Well done", "Next", "", false, {}, {}, 900);
    game.step(2);
    ASSERT_EQ(popupCount(), 1);
    int slides = soundCount("audio/move.mp3");
    for (float x = 330; x <= 420; x += 10) {
        touchFrame(lumi::TouchPhase::Moved, {x, middle.y});
    }
    touchFrame(lumi::TouchPhase::Ended, {420, middle.y});
    settle();
    EXPECT_EQ(soundCount("audio/move.mp3"), slides) << "a slide started";
    EXPECT_TRUE(rules().trail().empty());
}

// A restart while the winning slide is still under way starts the level
// again from what is stored: the slide the player left must not win behind
// the new screen, whose stock read before the grant would then overwrite it.
TEST_F(TopmostInputTest, ARestartDuringTheWinningSlideWinsNothing) {
    open(
        addLevel("0000000000000"
                 "0000000000001",
                 2, 13));
    press("right");
    game.step(3);
    ASSERT_TRUE(rules().isMoving());
    press("r");
    settle();
    game.step(2);
    EXPECT_EQ(navigation.opened, std::vector<std::string>{"level 1"});
    EXPECT_EQ(game.settings().getIntegerForKey(settings_keys::kNumOfUndo), 5);
    EXPECT_EQ(game.settings().getIntegerForKey(settings_keys::progressKey(category.name)), 0);
    EXPECT_EQ(popupCount(), 0);
}

struct EscapeAnswer {
    const char* popup;
    void (TopmostInputTest::*open)();
    const char* pressed;  // the button Escape must take
};

void PrintTo(const EscapeAnswer& answer, std::ostream* out) {
    *out << answer.popup;
}

class EscapeOnPlayPopups : public TopmostInputTest,
                           public ::testing::WithParamInterface<EscapeAnswer> {};

// Escape takes the button that leaves things as they are, and nothing under
// the popup hears it.
TEST_P(EscapeOnPlayPopups, TakesTheDismissingButton) {
    open(addLevel(kFirstLevelMap, 6, 5));
    press("right");
    settle();
    (this->*GetParam().open)();
    game.stepSeconds(0.4);
    ASSERT_NE(popupButton(GetParam().pressed), nullptr);
    press("escape");
    game.step(2);
    EXPECT_EQ(popupCount(), 0);
    EXPECT_TRUE(navigation.opened.empty());
    EXPECT_TRUE(game.ads.shows.empty());
    EXPECT_FALSE(rules().trail().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Popups, EscapeOnPlayPopups,
    ::testing::Values(EscapeAnswer{"quit", &TopmostInputTest::askToQuit, "No"},
                      EscapeAnswer{"offer", &TopmostInputTest::offerMore, "Return"},
                      EscapeAnswer{"no undo left", &TopmostInputTest::undoWithNoneLeft, "Nah"},
                      EscapeAnswer{"hint", &TopmostInputTest::firstSwipeBack, "Got it"}));

}  // namespace
}  // namespace lumidrift::testing
