#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "benchmarks/feel/WinsScript.h"
#include "data/SettingsKeys.h"
#include "testing/TempFolder.h"
#include "tests/harness/RunProgram.h"

namespace lumidrift::feel {
namespace {

// The benchmark's session must play as written on today's levels: a level
// redesigned so that its timing or its solution changed would lose a win.
// Headless plays the same frames as the window, on the same clock.
TEST(FeelSession, WinsEveryLevelThenSharesAndQuits) {
    WinsScript script = winsScript(20);
    EXPECT_LT(script.firstSwipe, script.share);
    EXPECT_LT(script.share, script.quit);
    TempFolder folder;
    writeFile(folder.path() / "session.txt", script.text);
    testing::ProgramResult result = testing::runProgram(
        LUMIDRIFT_PROGRAM,
        {"--headless", "--data-dir", "data", "--start-level",
         std::to_string(script.categoryId) + ":1", "--script", "session.txt"},
        folder.path(), {"SDL_AUDIODRIVER=dummy", "XDG_CONFIG_HOME=" + folder.path().string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    auto settings = nlohmann::json::parse(readFile(folder.path() / "data" / "settings.json"));
    EXPECT_EQ(settings.value(settings_keys::progressKey(script.categoryName), 0),
              script.lastLevelId);
    EXPECT_EQ(script.lastLevelId, 20);
    EXPECT_TRUE(holdsSharedPicture(folder.path() / "data"));
}

TEST(FeelSession, RefusesMoreWinsThanTheCategoryHolds) {
    EXPECT_THROW(winsScript(1000), std::runtime_error);
}

}  // namespace
}  // namespace lumidrift::feel
