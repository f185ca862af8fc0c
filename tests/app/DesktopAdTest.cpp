// The simulated ad of the desktop program, end to end on the engine: the
// plug-in's timing on the game clock and its overlay on the running screen.
#include <gtest/gtest.h>

#include "app/services/GameTimers.h"
#include "app/services/SimulatedAdOverlay.h"
#include "backends/desktop/DesktopAds.h"
#include "menus/HelloWorld.h"
#include "platform/director/Director.h"
#include "platform/widgets/Button.h"
#include "tests/harness/HeadlessGame.h"

namespace lumidrift {

namespace {

// Keeps the callbacks in the order they arrive, each as its event and the ad's name, such as
// "received reward_popup", so that a test can compare whole sequences. The error text of a failure
// is dropped.
struct EventLog : lumi::AdListener {
    std::vector<std::string> events;
    void adViewDidReceiveAd(const std::string& name) override { add("received", name); }
    void adViewDidFailToReceiveAdWithError(const std::string& name, const std::string&) override {
        add("failed", name);
    }
    void adViewWillPresentScreen(const std::string& name) override { add("present", name); }
    void adViewDidDismissScreen(const std::string& name) override { add("dismissed", name); }
    void adViewWillDismissScreen(const std::string& name) override { add("dismissing", name); }
    void adViewWillLeaveApplication(const std::string& name) override { add("left", name); }
    void add(const std::string& event, const std::string& name) {
        events.push_back(event + " " + name);
    }
};

class AppDesktopAd : public ::testing::Test {
  protected:
    AppDesktopAd() {
        // The title must be running before any ad is shown, because overlay() looks for the ad
        // among the running scene's children.
        game.runScene(HelloWorld::createScene());
        game.step();
        ads.setListener(&listener);
    }

    lumi::Node* overlay() { return game.runningScene()->getChildByName("layout_simulated_ad"); }

    lumidrift::testing::HeadlessGame game;
    lumidrift::SimulatedAdOverlay presenter;
    // Members are built in the order they are declared, so the presenter has to stand above the
    // ads that are made from it.
    lumi::DesktopAds ads{presenter, lumidrift::runAfter};
    EventLog listener;
};

TEST_F(AppDesktopAd, PreloadIsReceivedAfterOneSecondOfGameTime) {
    ads.preload("reward_popup");
    // These 59 steps stop one short of the second, so the single step after them pins the delivery
    // to the 60th.
    game.step(59);
    EXPECT_TRUE(listener.events.empty());
    game.step(1);
    EXPECT_EQ(listener.events, std::vector<std::string>{"received reward_popup"});
}

TEST_F(AppDesktopAd, TheOverlayCoversTheScreenUntilItsCloseButtonIsReleased) {
    ads.preload("reward_popup");
    game.stepSeconds(1);
    ads.show("reward_popup");
    game.step();
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlay()->getContentSize(), lumi::Director::getInstance().getVisibleSize());

    // The title screen's button lies under the overlay: a tap there is swallowed.
    std::size_t soundsBefore = game.sounds().size();
    // The tap lands at y = 1022.4. Whether it got through is judged by sound: the count must stay
    // as it was.
    game.tap({320, 1136 * 0.9f});
    EXPECT_EQ(game.sounds().size(), soundsBefore);

    lumi::Node* close = nullptr;
    for (lumi::Node* child : overlay()->getChildren()) {
        if (dynamic_cast<lumi::Button*>(child) != nullptr) {
            close = child;
        }
    }
    ASSERT_NE(close, nullptr);
    // The button's position is relative to the overlay, so it is turned into world coordinates
    // first and then into frame pixels, which are what a tap takes.
    lumi::Vec2 centre = overlay()->convertToWorldSpace(close->getPosition());
    game.tap(lumi::Director::getInstance().view().designToFrame(centre));
    game.step();
    EXPECT_EQ(overlay(), nullptr);
    ASSERT_GE(listener.events.size(), 3u);
    // Counting from the end checks that the closing pair comes last and in this order, whatever
    // was logged before it.
    EXPECT_EQ(listener.events[listener.events.size() - 2], "dismissing reward_popup");
    EXPECT_EQ(listener.events.back(), "dismissed reward_popup");
}

// The window turned on its side: the title keeps its tall space until the
// next screen, and the ad shown on it covers that space, not the new one.
TEST_F(AppDesktopAd, TheOverlayCoversTheScreenOnShowAfterTheFrameChanged) {
    // Read before the frame changes, so that the comparison at the end is with the space the title
    // was laid out in.
    lumi::Size tall = game.runningScene()->getContentSize();
    game.changeFrame({1136, 640});
    game.step();
    ads.preload("reward_popup");
    game.stepSeconds(1);
    ads.show("reward_popup");
    game.step();
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlay()->getContentSize(), tall);
}

TEST_F(AppDesktopAd, AScreenReplacedUnderTheAdClosesItSoTheNextCanShow) {
    ads.preload("reward_popup");
    game.stepSeconds(1);
    ads.show("reward_popup");
    game.step();
    ASSERT_NE(overlay(), nullptr);
    // No tap closes the ad here; replacing the scene must do it. The logged event is the real
    // proof, since overlay() searches the new scene from now on and would not find an ad left on
    // the old one.
    lumi::Director::getInstance().replaceScene(HelloWorld::createScene());
    game.step(2);
    ASSERT_GE(listener.events.size(), 2u);
    EXPECT_EQ(listener.events.back(), "dismissed reward_popup");
    EXPECT_EQ(overlay(), nullptr);

    // A second full round shows that the ads do not still count the first one as being on the
    // screen.
    ads.preload("reward_popup");
    game.stepSeconds(1);
    ads.show("reward_popup");
    game.step();
    EXPECT_NE(overlay(), nullptr);
}

TEST_F(AppDesktopAd, TimersStandStillInTheBackground) {
    ads.preload("reward_popup");
    lumi::Director::getInstance().stopAnimation();
    // Twice the steps the ad needs pass while the animation is stopped, and none may count. After
    // the restart the 60 steps of a full wait bring exactly one event.
    game.step(120);
    EXPECT_TRUE(listener.events.empty());
    lumi::Director::getInstance().startAnimation();
    game.step(60);
    EXPECT_EQ(listener.events, std::vector<std::string>{"received reward_popup"});
}

}  // namespace

}  // namespace lumidrift
