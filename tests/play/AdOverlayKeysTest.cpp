// The desktop's simulated ad over the play screen: while it is up, keys go to
// it alone.
#include <ostream>
#include <string>

#include "app/services/GameTimers.h"
#include "app/services/SimulatedAdOverlay.h"
#include "backends/desktop/DesktopAds.h"
#include "data/SettingsKeys.h"
#include "platform/plugins/Plugins.h"
#include "tests/play/PlayFixture.h"

namespace lumidrift::testing {
namespace {

class AdOverlayKeysTest : public PlayFixture, public ::testing::WithParamInterface<const char*> {
  protected:
    lumi::Node* overlay() const {
        return game.runningScene()->getChildByName("layout_simulated_ad");
    }

    int stock() { return game.settings().getIntegerForKey(settings_keys::kNumOfUndo); }

    SimulatedAdOverlay presenter;
    lumi::DesktopAds ads{presenter, runAfter};
    // Over the game's fakes, which come back before the screen goes with the
    // game, after these ads: it must find the fake.
    lumi::Plugins::Installation adsInstalled{
        {&game.socialLogin, &game.share, &game.storeReview, &game.analytics, &ads}};
};

// Every key of the play screen that does not answer the ad, swipes and the
// menu's keys included.
constexpr const char* kKeysTheAdIgnores[] = {"right", "up", "d", "z", "backspace", "r", "m", "q"};

TEST_P(AdOverlayKeysTest, OnlyTheAdHearsKeysAndItsCloseKeyGrantsOnce) {
    game.settings().setIntegerForKey(settings_keys::kNumOfUndo, 0);
    game.settings().setBoolForKey(settings_keys::kSoundOn, true);
    open(addLevel("000010002000000020000020000000", 6, 5));
    release(child("button_buy_undo"));
    choose("View Ad +1 Undo");
    game.step();
    ASSERT_NE(overlay(), nullptr);
    for (const char* key : kKeysTheAdIgnores) {
        press(key);
        game.step();
    }
    settle();
    EXPECT_NE(overlay(), nullptr);
    EXPECT_EQ(rules().dotCell(), (CellIndex{5, 0}));
    EXPECT_TRUE(navigation.opened.empty());
    EXPECT_TRUE(game.settings().getBoolForKey(settings_keys::kSoundOn));
    EXPECT_EQ(stock(), 0);

    press(GetParam());
    game.step(2);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(stock(), 1);
    EXPECT_FALSE(child("layout_menu")->isVisible());
    EXPECT_EQ(popupCount(), 0);
    // Once it is gone the keys reach the board again.
    press("right");
    settle();
    EXPECT_EQ(rules().dotCell(), (CellIndex{5, 4}));
}

INSTANTIATE_TEST_SUITE_P(CloseKeys, AdOverlayKeysTest,
                         ::testing::Values("escape", "return", "space"));

}  // namespace
}  // namespace lumidrift::testing
