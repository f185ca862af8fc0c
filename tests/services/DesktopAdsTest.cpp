/*
 * Drives the simulated desktop ads through loading, showing, reward and dismissal, and checks the
 * exact order of events a listener hears. Time passes only when a test steps the manual clock, at
 * 60 frames a second, and a fake presenter stands in for the screen and its close button. An ad
 * has to be preloaded and a second must pass before it can be shown, and showing uses it up.
 * Several tests call back into the plugin from inside an event or destroy it with work still
 * pending.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "backends/desktop/DesktopAds.h"
#include "platform/plugins/testing/FakeAdPresenter.h"
#include "platform/plugins/testing/ManualScheduler.h"
#include "platform/plugins/testing/RecordedNotices.h"

namespace {

using lumi::AdListener;
using lumi::DesktopAds;
using lumi::FakeAdPresenter;
using lumi::ManualScheduler;

const std::string reward = "reward_popup";

// Writes down every event as "event placement", and whether the video was on
// the screen when it came.
class RecordingListener : public AdListener {
  public:
    explicit RecordingListener(const FakeAdPresenter& presenter) : presenter_(presenter) {}

    void adViewDidReceiveAd(const std::string& name) override { note("received", name); }
    void adViewDidFailToReceiveAdWithError(const std::string& name,
                                           const std::string& message) override {
        note("failed (" + message + ")", name);
    }
    void adViewWillPresentScreen(const std::string& name) override { note("will present", name); }
    void adViewDidDismissScreen(const std::string& name) override { note("dismissed", name); }
    void adViewWillDismissScreen(const std::string& name) override {
        note("will dismiss", name);
        if (onWillDismiss) {
            onWillDismiss();
        }
    }
    void adViewWillLeaveApplication(const std::string& name) override { note("left", name); }
    void rewardEarned(const std::string& name) override { note("reward", name); }

    std::vector<std::string> events;
    // Runs inside the event, which lets a test preload an ad or change the listener while the
    // plugin is still in the middle of a dismissal.
    std::function<void()> onWillDismiss;

  private:
    void note(const std::string& event, const std::string& name) {
        // The mark shows on which side of an event the video appeared or went: "will dismiss" has
        // it and "dismissed" does not, so the video is hidden between the two.
        events.push_back(event + " " + name + (presenter_.shown ? " [on screen]" : ""));
    }

    const FakeAdPresenter& presenter_;
};

class PluginsDesktopAds : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::internal::CaptureStderr();
        ads->setListener(&listener);
    }
    // Ends the capture begun in SetUp. Only one capture of stderr can be open at a time, so a test
    // that reads the log early must open a new one.
    void TearDown() override { logged = testing::internal::GetCapturedStderr(); }

    void preloadAndWait() {
        ads->preload(reward);
        clock.stepFrames(60);
    }

    // The plugin uses the presenter, the clock and the listener, so they are declared before it:
    // members are destroyed in reverse order and the plugin goes first.
    FakeAdPresenter presenter;
    ManualScheduler clock;
    lumi::RecordedNotices notices;
    RecordingListener listener{presenter};
    // An ad takes 1 second to load and must be watched for 5 to earn the reward, which is 60 and
    // 300 frames of the clock.
    std::unique_ptr<DesktopAds> ads =
        std::make_unique<DesktopAds>(presenter, clock.scheduler(), lumi::SimulatedAdTiming{1, 5});
    std::string logged;
};

TEST_F(PluginsDesktopAds, APreloadIsReceivedAfterOneSecondOfGameTime) {
    ads->preload(reward);
    // One frame short of the second, so the next single step has to bring the event.
    clock.stepFrames(59);
    EXPECT_TRUE(listener.events.empty());
    clock.stepFrames(1);
    EXPECT_EQ(listener.events, std::vector<std::string>{"received reward_popup"});
}

TEST_F(PluginsDesktopAds, AVideoWatchedToItsEndEarnsTheRewardThenIsDismissed) {
    preloadAndWait();
    ads->show(reward);
    ASSERT_TRUE(presenter.shown);
    EXPECT_EQ(presenter.shown->placement, reward);
    EXPECT_NE(presenter.shown->label.find("Simulated"), std::string::npos);
    EXPECT_NE(presenter.shown->label.find(reward), std::string::npos);
    // The reward comes on frame 300 while the video is still up. The video does not close by
    // itself; the press does that.
    clock.stepFrames(5 * 60);
    presenter.pressClose();

    EXPECT_EQ(listener.events, (std::vector<std::string>{
                                   "received reward_popup",
                                   "will present reward_popup",
                                   "reward reward_popup [on screen]",
                                   "will dismiss reward_popup [on screen]",
                                   "dismissed reward_popup",
                               }));
    EXPECT_EQ(presenter.hideCount, 1);
}

TEST_F(PluginsDesktopAds, AVideoClosedEarlyIsDismissedWithoutTheReward) {
    preloadAndWait();
    ads->show(reward);
    // Closed on frame 299, one short of the reward. The 60 frames after the press run past frame
    // 300, where a reward still waiting in the clock would fire.
    clock.stepFrames(5 * 60 - 1);
    presenter.pressClose();
    clock.stepFrames(60);
    EXPECT_EQ(listener.events, (std::vector<std::string>{
                                   "received reward_popup",
                                   "will present reward_popup",
                                   "will dismiss reward_popup [on screen]",
                                   "dismissed reward_popup",
                               }));
}

TEST_F(PluginsDesktopAds, ASecondPressOfCloseDismissesNothingMore) {
    preloadAndWait();
    ads->show(reward);
    presenter.pressClose();
    presenter.pressClose();
    EXPECT_EQ(std::count(listener.events.begin(), listener.events.end(), "dismissed reward_popup"),
              1);
    EXPECT_EQ(presenter.hideCount, 1);
}

// The player pressed "View Ad" and got no video: the notice says why.
TEST_F(PluginsDesktopAds, ShowingAnAdThatHasNotLoadedFailsShowsNothingAndSaysSo) {
    // The first press comes before any preload and the second while the ad is loading. Both fail
    // in the same way, and neither stops the load, which ends 60 frames later.
    ads->show(reward);
    ads->preload(reward);
    ads->show(reward);
    EXPECT_FALSE(presenter.shown);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"failed (no ad loaded) reward_popup",
                                                         "failed (no ad loaded) reward_popup"}));
    const std::string notLoaded = "The next ad is still loading: try again in a moment";
    EXPECT_EQ(notices.texts, (std::vector<std::string>{notLoaded, notLoaded}));
    clock.stepFrames(60);
    ads->show(reward);
    EXPECT_TRUE(presenter.shown);
    EXPECT_EQ(notices.texts.size(), 2u) << "a shown ad needs no notice";
}

TEST_F(PluginsDesktopAds, AnAdIsShownOnceAndTheNextOneLoadsFromTheDismissal) {
    // The next load is asked for while the old ad is still being dismissed, so the old one must
    // already count as used by then, or the preload would be taken for a repeat.
    listener.onWillDismiss = [this] { ads->preload(reward); };
    preloadAndWait();
    ads->show(reward);
    presenter.pressClose();
    // The new ad started loading at the dismissal and no frame has passed since, so this show
    // fails; after 60 frames the same call succeeds.
    ads->show(reward);
    EXPECT_FALSE(presenter.shown) << "the same ad must not play twice";
    EXPECT_EQ(notices.texts.size(), 1u) << "pressed within a second of the last ad";
    clock.stepFrames(60);
    ads->show(reward);
    EXPECT_TRUE(presenter.shown);
    EXPECT_EQ(listener.events, (std::vector<std::string>{
                                   "received reward_popup",
                                   "will present reward_popup",
                                   "will dismiss reward_popup [on screen]",
                                   "dismissed reward_popup",
                                   "failed (no ad loaded) reward_popup",
                                   "received reward_popup",
                                   "will present reward_popup",
                               }));
}

TEST_F(PluginsDesktopAds, PreloadingTwiceLoadsOnceAndPlacementsAreApart) {
    ads->preload(reward);
    ads->preload(reward);
    ads->preload("other");
    // Twice the loading time, so a second load of the same placement would have been heard as
    // another "received".
    clock.stepFrames(120);
    // Placement names are compared with their case, so this one was never loaded.
    ads->show("Reward_popup");
    ads->show("other");
    // This ad is loaded, yet the call is dropped without any event, not even a failure, because
    // another video is on the screen.
    ads->show(reward);
    EXPECT_EQ(listener.events, (std::vector<std::string>{
                                   "received reward_popup",
                                   "received other",
                                   "failed (no ad loaded) Reward_popup",
                                   "will present other",
                               }));
    EXPECT_EQ(presenter.showCount, 1) << "a second video may not cover the first";
}

TEST_F(PluginsDesktopAds, OnlyTheLastRegisteredListenerHearsEvents) {
    RecordingListener first{presenter};
    RecordingListener second{presenter};
    ads->setListener(&first);
    ads->preload(reward);
    ads->setListener(&second);
    // Removing a listener that is no longer the current one must leave the current one in place.
    ads->removeListener(&first);
    clock.stepFrames(60);
    EXPECT_TRUE(first.events.empty());
    EXPECT_TRUE(listener.events.empty());
    EXPECT_EQ(second.events, std::vector<std::string>{"received reward_popup"});

    ads->removeListener(&second);
    // With no listener left, showing and closing still have to work; the count below stays at the
    // one event heard before.
    ads->show(reward);
    presenter.pressClose();
    EXPECT_EQ(second.events.size(), 1u);
}

TEST_F(PluginsDesktopAds, AListenerReplacedDuringTheDismissalMissesTheRest) {
    RecordingListener next{presenter};
    // The listener is looked up afresh for each event, so the one set during "will dismiss"
    // already hears "dismissed".
    listener.onWillDismiss = [this, &next] { ads->setListener(&next); };
    preloadAndWait();
    ads->show(reward);
    presenter.pressClose();
    EXPECT_EQ(listener.events.back(), "will dismiss reward_popup [on screen]");
    EXPECT_EQ(next.events, std::vector<std::string>{"dismissed reward_popup"});
}

TEST_F(PluginsDesktopAds, TasksAndTheCloseButtonDoNothingOnceThePluginIsGone) {
    ads->preload("other");
    preloadAndWait();
    ads->show(reward);
    ads->preload("third");
    // At this point the clock still holds the load of "third" and the reward of the running video,
    // and the presenter still shows its close button. The 600 frames outlast both delays, and
    // neither they nor the press may reach the destroyed plugin.
    ads.reset();
    clock.stepFrames(600);
    presenter.pressClose();
    EXPECT_EQ(listener.events, (std::vector<std::string>{
                                   "received other",
                                   "received reward_popup",
                                   "will present reward_popup",
                               }));
}

TEST_F(PluginsDesktopAds, EveryEventGoesToTheDebugLog) {
    // Without a listener the log has to be written all the same, so it cannot depend on someone
    // hearing the events.
    ads->setListener(nullptr);
    preloadAndWait();
    ads->show(reward);
    presenter.pressClose();
    std::string log = testing::internal::GetCapturedStderr();
    // Reading the log closed the capture, and TearDown expects an open one to end.
    testing::internal::CaptureStderr();
    for (const char* event : {"adViewDidReceiveAd", "adViewWillPresentScreen",
                              "adViewWillDismissScreen", "adViewDidDismissScreen"}) {
        EXPECT_NE(log.find(std::string("[lumidrift] ad event ") + event + " reward_popup"),
                  std::string::npos)
            << event << " in\n"
            << log;
    }
}

TEST(PluginsDesktopAdsSetUp, RefusesToRunWithoutAScheduler) {
    FakeAdPresenter presenter;
    // An empty scheduler could not be called later, when a load or a reward needs its delay, so
    // the constructor throws at once.
    EXPECT_THROW(DesktopAds(presenter, lumi::DelayScheduler{}), std::invalid_argument);
}

}  // namespace
