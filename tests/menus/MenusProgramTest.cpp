/*
 * Runs the built program headless in a temporary folder, feeds it a timed input script, and judges
 * the run by what it leaves behind: exit code, scene dumps and settings file. The first test walks
 * the menus by keys and back out of the game; the second does it by taps. A script must be on disk
 * before the program starts, and dumps are read only after it has ended. The second test starts
 * the program twice on one folder, so the second run sees the settings stored by the first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "testing/TempFolder.h"
#include "tests/harness/RunProgram.h"

namespace lumidrift {
namespace {

// The names of the nodes directly under the running screen's scene-file root.
std::string screenOf(const std::filesystem::path& dump) {
    // A dump that was not written leaves the stream empty, so parse throws and the test fails here
    // instead of comparing an empty list.
    std::ifstream in(dump);
    nlohmann::json tree = nlohmann::json::parse(in);
    const nlohmann::json& root = tree["children"][0]["children"][0];
    std::string names;
    for (const nlohmann::json& child : root["children"]) {
        // The space keeps neighbouring names apart, so a search cannot match across the end of one
        // and the start of the next.
        names += child["name"].get<std::string>() + " ";
    }
    return names;
}

TEST(MenusKeysInTheProgram, EnterArrowsAndEscapeWalkTheMenusAndLeaveTheGame) {
    TempFolder folder;
    // The first Enter answers the bonus popup, the second leaves the title.
    std::ofstream(folder.path() / "script.txt") << "0.5 key return\n"
                                                   "0.8 key return\n"
                                                   "1.5 dump categories.json\n"
                                                   "1.6 key down\n"
                                                   "1.7 key return\n"
                                                   "2.7 dump levels.json\n"
                                                   "2.8 key escape\n"
                                                   "3.8 dump back.json\n"
                                                   "3.9 key escape\n"
                                                   "5.0 dump never.json\n";
    // The relative names data and script.txt, and the dumps the script asks for, resolve against
    // the folder given as the last argument, which is where the checks look.
    auto result = testing::runProgram(
        LUMIDRIFT_PROGRAM,
        {"--headless", "--data-dir", "data", "--script", "script.txt", "--today", "2026-12-24"},
        folder.path());
    // Stops here on a failed run, since the dumps read below may then be missing; the program's
    // error text goes into the report.
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(screenOf(folder.path() / "categories.json").find("button_about"), std::string::npos);
    EXPECT_NE(screenOf(folder.path() / "levels.json").find("button_more"), std::string::npos);
    EXPECT_NE(screenOf(folder.path() / "back.json").find("button_about"), std::string::npos);
    // Escape at 3.9 on the categories ends the game, so the dump due at 5.0 is not reached. The
    // earlier Escape at 2.8 only went back from the levels.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "never.json"));
}

// A missing file gives an empty string, in which no key is found, so the checks below fail instead
// of crashing.
std::string settingsText(const std::filesystem::path& folder) {
    std::ifstream in(folder / "data" / "settings.json");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Taps in frame pixels of a 640 x 1136 frame: the bonus popup's button, the
// title screen, the first category, as a player's finger finds them.
TEST(MenusInTheProgram, AFreshPlayerTapsPastTheBonusToTheFirstCategorysLevels) {
    TempFolder folder;
    // The tap at 1.6 comes a tenth of a second after the one that leaves the title, while the
    // screens are still changing; it must not spoil the tap at 2.5.
    std::ofstream(folder.path() / "script.txt") << "0.5 tap 320 60\n"   // behind the popup: nothing
                                                   "1.0 tap 320 712\n"  // "Yeah"
                                                   "1.5 tap 320 60\n"
                                                   "1.6 tap 500 900\n"
                                                   "2.5 tap 320 382\n"  // "The Start"
                                                   "3.5 dump levels.json\n";
    // Kept for both runs, so that the second has the same day and data folder.
    std::vector<std::string> args{"--headless", "--data-dir", "data",      "--script",
                                  "script.txt", "--today",    "2026-12-24"};
    auto result = testing::runProgram(LUMIDRIFT_PROGRAM, args, folder.path());
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::ifstream in(folder.path() / "levels.json");
    std::string dump{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(dump.find("\"text\": \"The Start\""), std::string::npos);
    EXPECT_NE(dump.find("\"name\": \"button_more\""), std::string::npos);
    EXPECT_NE(settingsText(folder.path()).find("\"num_of_undo\": 5"), std::string::npos);

    // The same day again: no popup, so the first tap goes on, and no bonus.
    std::ofstream(folder.path() / "script.txt") << "0.5 tap 320 60\n"
                                                   "1.5 dump categories.json\n";
    // A bonus granted again would make the stock 10, and a popup would swallow the single tap and
    // keep the categories from showing.
    ASSERT_EQ(testing::runProgram(LUMIDRIFT_PROGRAM, args, folder.path()).exitCode, 0);
    EXPECT_NE(screenOf(folder.path() / "categories.json").find("button_about"), std::string::npos);
    EXPECT_NE(settingsText(folder.path()).find("\"num_of_undo\": 5"), std::string::npos);
}

}  // namespace
}  // namespace lumidrift
