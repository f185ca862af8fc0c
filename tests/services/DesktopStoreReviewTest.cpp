/*
 * Asks the desktop plug-in to rate the game and checks what follows: the fake desktop records the
 * link it was told to open, and the recorded notices hold what the player is told. Stderr is
 * captured throughout, so log lines can be checked and stay out of the test output.
 */
#include <gtest/gtest.h>

#include <string>

#include "backends/desktop/DesktopStoreReview.h"
#include "platform/plugins/testing/RecordedNotices.h"
#include "tests/services/FakeDesktop.h"

namespace {

const std::string storePage = "https://example.org/store/lumidrift";

class PluginsDesktopStoreReview : public ::testing::Test {
  protected:
    void SetUp() override { testing::internal::CaptureStderr(); }
    void TearDown() override { logged = testing::internal::GetCapturedStderr(); }

    lumi::testing::FakeDesktop desktop;
    lumi::RecordedNotices notices;
    lumi::DesktopStoreReview review{desktop.system(), storePage};
    std::string logged;
};

TEST_F(PluginsDesktopStoreReview, RatingOpensTheStorePageAndSaysSo) {
    review.init();
    review.rate();
    EXPECT_EQ(desktop.links, std::vector<std::string>{storePage});
    EXPECT_EQ(notices.texts, std::vector<std::string>{"Opening the store page in your browser"});
    std::string log = testing::internal::GetCapturedStderr();
    // TearDown reads a capture too, so one must be running again.
    testing::internal::CaptureStderr();
    EXPECT_NE(log.find("asked to rate the game"), std::string::npos) << log;
}

TEST_F(PluginsDesktopStoreReview, ABrowserThatCannotOpenIsSaidWithTheReasonAndTheAddress) {
    desktop.refusal = "xdg-open reported error or failed to launch: 3";
    review.rate();
    ASSERT_EQ(notices.texts.size(), 1u);
    EXPECT_EQ(notices.texts[0],
              "No browser could open the store page (xdg-open reported error or failed to "
              "launch: 3). Its address is " +
                  storePage);
}

TEST_F(PluginsDesktopStoreReview, AProgramWithoutADesktopSaysItCannotOpenLinks) {
    // Empty braces give a system without the fake's functions; its notices still reach the
    // fixture's recorder, which was not handed to either review object.
    lumi::DesktopStoreReview withoutDesktop{{}, storePage};
    withoutDesktop.rate();
    ASSERT_EQ(notices.texts.size(), 1u);
    EXPECT_NE(notices.texts[0].find("cannot open links"), std::string::npos) << notices.texts[0];
}

}  // namespace
