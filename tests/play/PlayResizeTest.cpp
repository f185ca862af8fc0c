#include <string>
#include <vector>

#include "data/SettingsKeys.h"
#include "platform/director/Director.h"
#include "platform/widgets/Text.h"
#include "tests/play/PlayFixture.h"

namespace lumidrift::testing {
namespace {

// Right along the bottom row, then up onto the target.
constexpr const char* kFirstLevelMap = "000010002000000020000020000000";

// A level in progress when the phone is turned or the browser window resized:
// the screen stays, with everything on it, and plays on through the fit.
class PlayResize : public PlayFixture {
  protected:
    void SetUp() override {
        game.settings().setIntegerForKey(settings_keys::kNumOfUndo, 3);
        game.settings().setBoolForKey(settings_keys::kFirstSwipeUndo, true);
        open(addLevel(kFirstLevelMap, 6, 5));
        addLevel(kFirstLevelMap, 6, 5);
        swipe(Direction::Right);
        settle();
        ASSERT_EQ(rules().trail().lines().size(), 1u);
    }

    void turnInto(lumi::Size frame) {
        game.changeFrame(frame);
        game.step();
    }

    // Where the screen's points land in the frame's pixels.
    lumi::Rect shownAt() const {
        const lumi::View& view = lumi::Director::getInstance().view();
        return view.designToFrameTransform().applyToRect({{0, 0}, root()->getContentSize()});
    }

    lumi::Node* dot() const { return child("layout_main")->getChildByName("dot"); }

    std::string shownStock() const {
        return dynamic_cast<lumi::Text*>(child("text_undo"))->getString();
    }
};

TEST_F(PlayResize, TheTrailDotAndUndoStockSurviveAndTheScreenKeepsItsPoints) {
    CellIndex cell = rules().dotCell();
    lumi::Vec2 dotAt = dot()->getPosition();
    turnInto({768, 1024});
    EXPECT_EQ(screen().getParent(), lumi::Director::getInstance().getRunningScene());
    EXPECT_EQ(rules().trail().lines().size(), 1u);
    EXPECT_EQ(rules().dotCell(), cell);
    EXPECT_EQ(dot()->getPosition(), dotAt);
    EXPECT_EQ(shownStock(), "3");
    EXPECT_EQ(root()->getContentSize(), (lumi::Size{640, 1136}));
    // Whole, as tall as the frame, centred between two bars.
    lumi::Rect shown = shownAt();
    EXPECT_NEAR(shown.origin.y, 0, 0.01);
    EXPECT_NEAR(shown.size.height, 1024, 0.01);
    EXPECT_NEAR(shown.origin.x * 2 + shown.size.width, 768, 0.01);
    // The screens made from now on lay out for the tablet.
    EXPECT_EQ(lumi::Director::getInstance().getVisibleSize(), (lumi::Size{640, 854}));
}

TEST_F(PlayResize, TheUndoButtonAndSwipesLandThroughTheFit) {
    turnInto({1136, 640});  // turned on its side
    ASSERT_NEAR(shownAt().size.height, 640, 0.01);
    release(child("button_reset"));
    settle();
    EXPECT_TRUE(rules().trail().empty());
    EXPECT_EQ(shownStock(), "2");
    swipe(Direction::Right);
    settle();
    swipe(Direction::Up);
    settle();
    EXPECT_EQ(popupCount(), 1);
    EXPECT_EQ(game.settings().getIntegerForKey("unlock_level_category_Test Drive"), 1);
}

TEST_F(PlayResize, AnOpenPopupSurvivesAndItsButtonStillAnswers) {
    swipe(Direction::Up);
    settle();
    ASSERT_EQ(popupCount(), 1);
    turnInto({768, 1024});
    EXPECT_EQ(popupCount(), 1);
    choose("Next");
    EXPECT_EQ(navigation.opened, std::vector<std::string>{"level 2"});
}

}  // namespace
}  // namespace lumidrift::testing
