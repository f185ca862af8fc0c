// The monkey catches a rule the game breaks, names the seed, and writes a
// log that breaks it again on replay at the same frame; without the log's
// last input the replay keeps the rule, so the log ends where the fault is.
// The game's own rules catch a stock changed behind its back.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "play/PlayScene.h"
#include "testing/TempFolder.h"
#include "tests/harness/HeadlessGame.h"
#include "tests/harness/RunProgram.h"
#include "tools/monkey/InputLog.h"
#include "tools/monkey/Monkey.h"
#include "tools/monkey/SceneQueries.h"

namespace lumidrift::monkey {
namespace {

// A rule any player breaks with the first move: the dot stays where it
// starts.
std::vector<Invariant> dotNeverMoves(const std::filesystem::path&) {
    return {{"planted", []() -> std::optional<std::string> {
                 const PlayScene* screen = playScreen();
                 if (screen != nullptr && screen->engine() != nullptr &&
                     screen->engine()->dotCell() != screen->engine()->board().startCell()) {
                     return std::string("the dot left its start cell");
                 }
                 return std::nullopt;
             }}};
}

// The game's rules, with the undo stock in the settings file raised behind
// the game's back in the 100th frame of a play screen.
std::vector<Invariant> stockRaisedBehindTheGame(const std::filesystem::path& file) {
    auto frames = std::make_shared<int>(0);
    std::vector<Invariant> rules{{"sabotage", [file, frames]() -> std::optional<std::string> {
                                      if (playScreen() != nullptr && ++*frames == 100) {
                                          nlohmann::json values =
                                              nlohmann::json::parse(std::ifstream(file));
                                          values["num_of_undo"] =
                                              values["num_of_undo"].get<int>() + 1;
                                          std::ofstream(file) << values.dump();
                                      }
                                      return std::nullopt;
                                  }}};
    for (Invariant& rule : gameInvariants(file)) {
        rules.push_back(std::move(rule));
    }
    return rules;
}

// The report's failure line from the time on: ", at T s: RULE: MESSAGE".
std::string failureAt(const std::string& report, const std::string& name = "planted") {
    std::size_t rule = report.find(" s: " + name + ":");
    if (rule == std::string::npos) {
        return {};
    }
    std::size_t at = report.rfind(", at ", rule);
    return report.substr(at, report.find('\n', rule) - at);
}

class PlantedRuleTest : public ::testing::Test {
  protected:
    PlantedRuleTest() {
        options_.resourceRoot = testing::HeadlessGame::resourceRoot();
        options_.seed = 7;
        options_.inputs = 5000;
        options_.invariants = dotNeverMoves;
        options_.failureLog = folder_ / "planted.log";
    }
    TempFolder scratch_;
    const std::filesystem::path& folder_ = scratch_.path();
    MonkeyOptions options_;
};

TEST_F(PlantedRuleTest, IsCaughtWithItsSeedAndReplaysFromItsLog) {
    std::ostringstream found;
    ASSERT_EQ(playFromSeed(options_, found), 1) << found.str();
    EXPECT_NE(found.str().find("seed 7, session "), std::string::npos) << found.str();
    std::string failure = failureAt(found.str());
    ASSERT_FALSE(failure.empty()) << found.str();

    std::ostringstream replayed;
    EXPECT_EQ(replayLog(options_.failureLog.string(), options_, replayed), 1);
    EXPECT_EQ(failureAt(replayed.str()), failure) << replayed.str();
}

TEST_F(PlantedRuleTest, HoldsWithoutTheLastInputOfItsLog) {
    std::ostringstream found;
    ASSERT_EQ(playFromSeed(options_, found), 1) << found.str();
    auto loaded = loadLog(options_.failureLog.string());
    ASSERT_TRUE(std::holds_alternative<InputLog>(loaded));
    InputLog log = std::get<InputLog>(loaded);
    ASSERT_FALSE(log.events.empty());
    log.events.pop_back();
    std::filesystem::path shorter = folder_ / "shorter.log";
    std::ofstream(shorter) << formatLog(log, "without its last input");

    std::ostringstream replayed;
    EXPECT_EQ(replayLog(shorter.string(), options_, replayed), 0) << replayed.str();
}

}  // namespace
}  // namespace lumidrift::monkey

namespace lumidrift::monkey {
namespace {

TEST_F(PlantedRuleTest, AStockChangedBehindTheGameBreaksTheStockRule) {
    options_.invariants = stockRaisedBehindTheGame;
    // Faults of today's game that would end the session first.
    options_.waived = {"popups", "under-popup"};
    std::ostringstream found;
    ASSERT_EQ(playFromSeed(options_, found), 1) << found.str();
    std::string failure = failureAt(found.str(), "stock");
    EXPECT_NE(failure.find("the game holds"), std::string::npos) << found.str();

    std::ostringstream replayed;
    EXPECT_EQ(replayLog(options_.failureLog.string(), options_, replayed), 1);
    EXPECT_EQ(failureAt(replayed.str(), "stock"), failure) << replayed.str();
}

}  // namespace
}  // namespace lumidrift::monkey
