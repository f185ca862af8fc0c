// The real program killed by strace at the moment it replaces its settings
// file for the first or the second time: whatever one event changes (a first
// launch, a day's bonus, a first win) is in the file whole or not at all.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "testing/TempFolder.h"
#include "tests/harness/RunProgram.h"

namespace lumidrift {
namespace {

using lumidrift::testing::runProgram;

std::string onPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        std::filesystem::path candidate = std::filesystem::path(folder) / name;
        if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) {
            return candidate.string();
        }
    }
    return {};
}

struct KilledEvent {
    const char* name;
    std::optional<nlohmann::json> fileBefore;  // none: a fresh data folder
    std::vector<std::string> options;
    const char* script;
    nlohmann::json fileAfter;
};

void PrintTo(const KilledEvent& event, std::ostream* out) {
    *out << event.name;
}

const nlohmann::json playedYesterday = {
    {"first_open", true}, {"num_of_undo", 2}, {"sound_on", true}, {"swipe_to_undo", true},
    {"saved_year", 126},  {"saved_mon", 11},  {"saved_day", 25}};

nlohmann::json with(nlohmann::json values, const nlohmann::json& changes) {
    values.update(changes);
    return values;
}

const KilledEvent killedEvents[] = {
    {"FirstLaunch",
     std::nullopt,
     {"--today", "2026-12-26"},
     "1.0 quit\n",
     with(playedYesterday, {{"num_of_undo", 5}, {"saved_day", 26}})},
    {"DailyBonus",
     playedYesterday,
     {"--today", "2026-12-26"},
     "1.0 quit\n",
     with(playedYesterday, {{"num_of_undo", 7}, {"saved_day", 26}})},
    // Right along the bottom row of 1:1, then up onto the target.
    {"FirstWin",
     playedYesterday,
     {"--start-level", "1:1"},
     "2.2 drag 100 600 500 600 0.1\n2.8 drag 320 800 320 400 0.1\n4.5 quit\n",
     with(playedYesterday, {{"num_of_undo", 3}, {"unlock_level_category_The Start", 1}})},
};

class SettingsKilledProgram : public ::testing::TestWithParam<KilledEvent> {
  protected:
    // The settings file after a run, killed at the given replacement of it
    // (counted from 1), or run to its end with none.
    std::optional<nlohmann::json> fileAfterRun(std::optional<int> killAtRename) {
        std::filesystem::path dataDir = folder.path() / ("data-" + std::to_string(runs++));
        std::filesystem::create_directories(dataDir);
        if (GetParam().fileBefore) {
            writeFile(dataDir / "settings.json", GetParam().fileBefore->dump());
        }
        std::vector<std::string> args = {"--headless", "--data-dir", dataDir.string(), "--script",
                                         (folder.path() / "script.txt").string()};
        args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
        std::string program = LUMIDRIFT_PROGRAM;
        if (killAtRename) {
            std::string inject =
                "inject=rename:signal=SIGKILL:when=" + std::to_string(*killAtRename);
            args.insert(args.begin(), {"-f", "-qq", "-o", "/dev/null", "-e", "trace=rename", "-e",
                                       inject, program});
            program = onPath("strace");
        }
        runProgram(program, args, folder.path());
        std::string text = readFile(dataDir / "settings.json");
        if (text.empty()) {
            return std::nullopt;
        }
        return nlohmann::json::parse(text, nullptr, false);
    }

    void SetUp() override { writeFile(folder.path() / "script.txt", GetParam().script); }

    TempFolder folder;
    int runs = 0;
};

TEST_P(SettingsKilledProgram, KeepsAllOfTheEventOrNone) {
    ASSERT_FALSE(onPath("strace").empty()) << "strace is needed: scripts/install-deps.sh has it";
    EXPECT_EQ(fileAfterRun(std::nullopt), GetParam().fileAfter) << "the event did not happen";
    for (int killAt : {1, 2}) {
        SCOPED_TRACE("killed at replacement " + std::to_string(killAt));
        std::optional<nlohmann::json> file = fileAfterRun(killAt);
        EXPECT_TRUE(file == GetParam().fileBefore || file == GetParam().fileAfter)
            << (file ? file->dump() : "no file");
    }
}

INSTANTIATE_TEST_SUITE_P(Events, SettingsKilledProgram, ::testing::ValuesIn(killedEvents),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace lumidrift
