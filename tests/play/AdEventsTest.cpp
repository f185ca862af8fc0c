/*
 * Feeds ad events one at a time into the game's fake ads while a level is open, then checks the
 * log, the undo stock and the preloads. The fixture sends the log to a file in a temporary folder
 * for the length of a test, so the text and order of the ad lines can be compared exactly.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/SettingsKeys.h"
#include "platform/services/Log.h"
#include "testing/TempFolder.h"
#include "tests/harness/RunProgram.h"
#include "tests/play/PlayFixture.h"

namespace lumidrift::testing {
namespace {

class AdEventsTest : public PlayFixture {
  protected:
    // The members are built before this body runs, and the destructor's body resets the log before
    // they are destroyed, so logging has left the folder by the time it goes.
    AdEventsTest() { lumi::setLogFile(logFile); }
    ~AdEventsTest() override { lumi::setLogFile({}); }

    std::vector<std::string> logLines() const {
        std::ifstream file(logFile);
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    // Declared before logFile, whose initializer reads it.
    TempFolder folder;
    std::filesystem::path logFile = folder.path() / "log.txt";
};

TEST_F(AdEventsTest, EachEventIsLoggedAndOnlyTheRewardedDismissalGrants) {
    game.settings().setIntegerForKey(settings_keys::kNumOfUndo, 0);
    open(addLevel("000010002000000020000020000000", 6, 5));
    game.ads.deliverReceived("reward_popup");
    game.ads.deliverFailed("reward_popup", "no fill");
    game.ads.deliverWillPresent("reward_popup");
    game.ads.deliverWillDismiss("reward_popup");
    game.ads.deliverDismissed("reward_popup");
    game.ads.deliverWillLeaveApplication("reward_popup");
    // Logged like the first dismissal but worth nothing: the stock goes from 0 to 1, not 2. The
    // reward event after it adds neither an adView line nor an undo.
    game.ads.deliverDismissed("other");
    game.ads.deliverReward("reward_popup");

    std::vector<std::string> expected = {
        "[lumidrift] adViewDidReceiveAd reward_popup",
        "[lumidrift] adViewDidFailToReceiveAdWithError reward_popup",
        "[lumidrift] adViewWillPresentScreen reward_popup",
        "[lumidrift] adViewWillDismissScreen",
        "[lumidrift] adViewDidDismissScreen reward_popup",
        "[lumidrift] adViewWillLeaveApplication",
        "[lumidrift] adViewDidDismissScreen other"};
    std::vector<std::string> lines;
    for (const std::string& line : logLines()) {
        if (line.find("adView") != std::string::npos) {
            lines.push_back(line);
        }
    }
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(game.settings().getIntegerForKey(settings_keys::kNumOfUndo), 1);
    // The next rewarded ad is preloaded as this one goes away.
    EXPECT_EQ(game.ads.preloads, (std::vector<std::string>{"reward_popup", "reward_popup"}));
}

}  // namespace
}  // namespace lumidrift::testing
