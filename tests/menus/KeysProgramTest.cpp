/*
 * Drives the built program from outside through a script of timed key presses and scene dumps,
 * then reads the dumps to see which screen was showing. The exit code is checked first, because
 * the dumps mean little if the run failed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/harness/RunProgram.h"

namespace lumidrift {
namespace {

// The names of the nodes directly under the running screen's scene-file root.
std::string screenOf(const std::filesystem::path& dump) {
    std::ifstream in(dump);
    nlohmann::json tree = nlohmann::json::parse(in);
    // The first child of the first child is the scene file's root. The names are joined with
    // spaces, so callers search the result for a button found on one screen but not the other.
    const nlohmann::json& root = tree["children"][0]["children"][0];
    std::string names;
    for (const nlohmann::json& child : root["children"]) {
        names += child["name"].get<std::string>() + " ";
    }
    return names;
}

TEST(MenusKeysInTheProgram, EnterArrowsAndEscapeWalkTheMenusAndLeaveTheGame) {
    auto folder = testing::freshFolder("menus-keys");
    // The temporary stream closes at the end of this statement, so the script is complete before
    // the program starts. Each dump after a screen change comes a second after its key.
    std::ofstream(folder / "script.txt") << "0.5 key return\n"
                                            "1.5 dump categories.json\n"
                                            "1.6 key down\n"
                                            "1.7 key return\n"
                                            "2.7 dump levels.json\n"
                                            "2.8 key escape\n"
                                            "3.8 dump back.json\n"
                                            "3.9 key escape\n"
                                            "5.0 dump never.json\n";
    auto result = testing::runProgram(
        LUMIDRIFT_PROGRAM,
        {"--headless", "--data-dir", "data", "--script", "script.txt", "--today", "2026-12-24"},
        folder);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(screenOf(folder / "categories.json").find("button_about"), std::string::npos);
    EXPECT_NE(screenOf(folder / "levels.json").find("button_more"), std::string::npos);
    EXPECT_NE(screenOf(folder / "back.json").find("button_about"), std::string::npos);
    // The escape at 3.9 must end the program before the dump due at 5.0.
    EXPECT_FALSE(std::filesystem::exists(folder / "never.json"));
}

}  // namespace
}  // namespace lumidrift
