/*
 * Runs NoticeToast in a headless game, where time moves only as the tests step it. The tests put a
 * scene on, post a notice through the static show(), step frames or seconds, and then look the
 * toast up by name among the scene's children. Finding no such child is how they tell that no
 * notice is up, so frame counts around show() matter. Between them they cover timing, replacement,
 * scene changes, font fitting and touches.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/director/Director.h"
#include "platform/director/TransitionFade.h"
#include "platform/nodes/Scene.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"
#include "tests/harness/HeadlessGame.h"
#include "ui/NoticeToast.h"

namespace lumidrift {
namespace {

// A screen of one button over the whole of it, counting its releases.
class UiNoticeToast : public ::testing::Test {
  protected:
    lumi::Scene* screen() {
        lumi::Scene* scene = lumi::Scene::create({640, 1136});
        auto* button = lumi::Button::create();
        button->setContentSize({640, 1136});
        button->setPosition(320, 568);
        button->addTouchEventListener([this](lumi::Widget*, lumi::Widget::TouchEventType type) {
            // The comparison adds 1 for Ended and 0 for the other touch events, so a press and its
            // release count once.
            releases += type == lumi::Widget::TouchEventType::Ended;
        });
        scene->addChild(button);
        return scene;
    }
    static lumi::Node* toastOn(lumi::Node* scene) {
        return scene->getChildByName(NoticeToast::kPanelName);
    }
    static std::string textOf(lumi::Node* toast) {
        // A missing child and a child of another type both end as null here and read as "", but
        // the toast itself must not be null.
        auto* text = dynamic_cast<lumi::Text*>(toast->getChildByName(NoticeToast::kTextName));
        return text != nullptr ? text->getString() : "";
    }

    testing::HeadlessGame game;
    int releases = 0;
};

TEST_F(UiNoticeToast, ShowsOnTheRunningScreenFromTheThirdFrameForAFewSeconds) {
    game.runScene(screen());
    game.step();
    NoticeToast::show("Copied the text and link: paste them to share");
    game.step();
    EXPECT_EQ(toastOn(game.runningScene()), nullptr) << "built in the frame its cause fills";
    game.step();
    EXPECT_EQ(toastOn(game.runningScene()), nullptr) << "built in the frame its font opens";
    game.step();
    lumi::Node* toast = toastOn(game.runningScene());
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(textOf(toast), "Copied the text and link: paste them to share");
    lumi::Rect box = toast->getBoundingBox();
    EXPECT_GE(box.origin.x, 0);
    EXPECT_LE(box.origin.x + box.size.width, 640);
    // The design origin is at the bottom, so the top edge of the box has to stay under 568.
    EXPECT_LT(box.origin.y + box.size.height, 1136 / 2.0f) << "in the lower half";
    // Counted from the frame the toast appeared in: it must outlast kShownSeconds and be gone one
    // second after that.
    game.stepSeconds(NoticeToast::kShownSeconds);
    EXPECT_NE(toastOn(game.runningScene()), nullptr);
    game.stepSeconds(1);
    EXPECT_EQ(toastOn(game.runningScene()), nullptr);
}

TEST_F(UiNoticeToast, ANewNoticeReplacesTheOneOnShow) {
    game.runScene(screen());
    NoticeToast::show("first");
    game.step();
    // Posted one frame after "first", and expected on the screen two frames later.
    NoticeToast::show("second");
    game.step(2);
    int toasts = 0;
    // Counts over all the children, since a lookup by name hands back one node and would hide a
    // second toast.
    for (lumi::Node* child : game.runningScene()->getChildren()) {
        toasts += child->getName() == NoticeToast::kPanelName;
    }
    EXPECT_EQ(toasts, 1);
    EXPECT_EQ(textOf(toastOn(game.runningScene())), "second");
}

TEST_F(UiNoticeToast, ItLeavesWithItsScreen) {
    game.runScene(screen());
    NoticeToast::show("about the first screen");
    game.step(3);
    ASSERT_NE(toastOn(game.runningScene()), nullptr);
    lumi::Scene* next = screen();
    lumi::Director::getInstance().replaceScene(lumi::TransitionFade::create(0.5, next));
    // 0.6 seconds outlast the fade of 0.5, so the next screen is the running one by the checks
    // below.
    game.stepSeconds(0.6);
    ASSERT_EQ(game.runningScene(), next);
    EXPECT_EQ(toastOn(next), nullptr);
}

TEST_F(UiNoticeToast, OnePostedWhileScreensChangeWaitsForTheNextScreen) {
    NoticeToast::show("before any screen");
    // Three frames would be enough to show a notice on a running screen; here there is none yet,
    // so the notice has to be kept until runScene.
    game.step(3);
    game.runScene(screen());
    game.step(2);
    EXPECT_EQ(textOf(toastOn(game.runningScene())), "before any screen");

    lumi::Scene* next = screen();
    lumi::Director::getInstance().replaceScene(lumi::TransitionFade::create(0.5, next));
    game.step();
    NoticeToast::show("during the fade");
    // 0.3 of the fade's 0.5 seconds: the change is still under way, and the incoming screen must
    // not have the toast yet. The second 0.3 carries it past the end.
    game.stepSeconds(0.3);
    EXPECT_EQ(toastOn(next), nullptr);
    game.stepSeconds(0.3);
    ASSERT_EQ(game.runningScene(), next);
    ASSERT_NE(toastOn(next), nullptr);
    EXPECT_EQ(textOf(toastOn(next)), "during the fade");
}

// A path is one long word, and lines break only between words: the font
// shrinks until the longest word fits the line of the screen the notice
// shows on, also where that is narrower than the one it was posted from.
TEST_F(UiNoticeToast, ALongWordShrinksTheFontToFitTheLineOfItsScreen) {
    const std::string path = "/home/someone/Pictures/lumidrift-20261226-070203-2.png";
    for (float width : {640.0f, 400.0f}) {
        SCOPED_TRACE(width);
        game.runScene(lumi::Scene::create({width, 1136}));
        game.step();
        NoticeToast::show("Saved the picture as " + path);
        game.step(3);
        lumi::Node* toast = toastOn(game.runningScene());
        ASSERT_NE(toast, nullptr);
        auto* text = dynamic_cast<lumi::Text*>(toast->getChildByName(NoticeToast::kTextName));
        ASSERT_NE(text, nullptr);
        // The room left for a line of text: at 640 wide, min(580, 604) - 36 = 544; at 400 wide,
        // min(580, 364) - 36 = 328. The two widths so take both sides of the min.
        float lineWidth = std::min(580.0f, width - 36) - 36;
        float pathWidth = lumi::Text::measureWidth(path, text->getFontName(), text->getFontSize());
        EXPECT_LT(text->getFontSize(), 28);
        // Within a few pixels: the size is found by scaling, and each glyph's
        // advance is rounded to whole pixels at its size.
        EXPECT_LE(pathWidth, lineWidth * 1.03f);
        // The lower bound keeps a tiny font from passing: at 640 wide the path must measure from
        // about 490 to 560.
        EXPECT_GE(pathWidth, lineWidth * 0.9f) << "shrunk further than the line needs";
    }
}

TEST_F(UiNoticeToast, TapsGoThroughItToTheScreen) {
    game.runScene(screen());
    NoticeToast::show("a notice over the button");
    game.stepSeconds(0.5);
    lumi::Rect box = toastOn(game.runningScene())->getBoundingBox();
    lumi::Vec2 middle{box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
    // The box is in design coordinates while the tap is given in frame pixels, so the point is
    // converted first.
    game.tap(lumi::Director::getInstance().view().designToFrame(middle));
    game.step();
    EXPECT_EQ(releases, 1);
}

}  // namespace
}  // namespace lumidrift
