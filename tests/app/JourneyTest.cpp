// A fresh player's first visit, through the real program from outside: the
// title with its daily bonus, the categories, the first level solved, the
// next one opened, and back to the categories; by the mouse and by the keys.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/SettingsKeys.h"
#include "testing/TempFolder.h"
#include "tests/harness/DumpedTree.h"
#include "tests/harness/RunProgram.h"

namespace lumidrift {
namespace {

using testing::findNamed;
using testing::findWith;
using testing::readDump;

constexpr const char* kToday = "2026-12-24";

// A script written a step at a time, each tap aimed at where its button is
// on the screen at that moment: a look runs the program on the script so far
// and dumps the scene graph. The headless clock steps exactly 1/60 s a frame
// and the seed is fixed, so every run goes through the same frames and the
// buttons stand where the look found them.
class JourneyScript {
  public:
    // The scene graph `at` seconds after launch.
    nlohmann::json lookAt(double at) {
        std::filesystem::remove(folder_.path() / "look.json");
        testing::ProgramResult result = run(script_ + line(at, "dump look.json"));
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return readDump(folder_.path() / "look.json");
    }

    void add(double at, const std::string& event) { script_ += line(at, event); }

    // A tap in the middle of a node a look found, or a failure if it found none.
    void tapOn(const nlohmann::json* node, double at) {
        ASSERT_NE(node, nullptr) << "nothing to tap at " << at << " s in\n" << script_;
        lumi::Vec2 middle = testing::middleOf(*node);
        add(at, "tap " + number(middle.x) + " " + number(middle.y));
    }

    // A drag across a node, between the points at the given fractions of its
    // width and height.
    void dragAcross(const nlohmann::json* node, lumi::Vec2 from, lumi::Vec2 to, double at) {
        ASSERT_NE(node, nullptr) << "nothing to drag across at " << at << " s in";
        const nlohmann::json& rect = node->at("rect");
        auto point = [&](lumi::Vec2 fraction) {
            return number(rect[0].get<float>() + rect[2].get<float>() * fraction.x) + " " +
                   number(rect[1].get<float>() + rect[3].get<float>() * fraction.y);
        };
        add(at, "drag " + point(from) + " " + point(to) + " 0.1");
    }

    // Runs the whole script; what it leaves in the data folder is where the
    // next launch starts.
    testing::ProgramResult finish() {
        testing::ProgramResult result = run(script_);
        std::filesystem::remove_all(folder_.path() / "start");
        std::filesystem::copy(folder_.path() / "data", folder_.path() / "start",
                              std::filesystem::copy_options::recursive);
        script_.clear();
        return result;
    }

    nlohmann::json settings() const { return readDump(folder_.path() / "data" / "settings.json"); }
    const std::filesystem::path& folder() const { return folder_.path(); }

  private:
    static std::string number(double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", value);
        return text;
    }

    static std::string line(double at, const std::string& event) {
        return number(at) + " " + event + "\n";
    }

    // Each run starts from the data the last finished journey left, or none.
    testing::ProgramResult run(const std::string& script) {
        std::filesystem::remove_all(folder_.path() / "data");
        if (std::filesystem::exists(folder_.path() / "start")) {
            std::filesystem::copy(folder_.path() / "start", folder_.path() / "data",
                                  std::filesystem::copy_options::recursive);
        }
        std::ofstream(folder_.path() / "s.txt") << script;
        return testing::runProgram(LUMIDRIFT_PROGRAM,
                                   {"--headless", "--data-dir", "data", "--script", "s.txt",
                                    "--today", kToday, "--seed", "7"},
                                   folder_.path());
    }

    TempFolder folder_;
    std::string script_;
};

std::string textOf(const nlohmann::json& tree, const std::string& name) {
    const nlohmann::json* node = findNamed(tree, name);
    return node != nullptr ? node->value("text", "") : "(no " + name + ")";
}

bool showsCategories(const nlohmann::json& tree) {
    return findNamed(tree, "button_about") != nullptr && findNamed(tree, "button_more") == nullptr;
}

// The board's middle, crossed from left to right, then from bottom to top:
// the dot slides along the bottom row and up the right column onto the
// target.
void solveTheFirstLevelByDrags(JourneyScript& journey, double at) {
    nlohmann::json play = journey.lookAt(at);
    ASSERT_EQ(textOf(play, "text_level"), "1");
    const nlohmann::json* board = findNamed(play, "layout_main");
    journey.dragAcross(board, {0.2f, 0.5f}, {0.8f, 0.5f}, at);
    journey.dragAcross(board, {0.5f, 0.8f}, {0.5f, 0.2f}, at + 0.7);
}

void expectProgressAndStock(const JourneyScript& journey) {
    nlohmann::json settings = journey.settings();
    EXPECT_EQ(settings.value("unlock_level_category_The Start", -1), 1) << settings;
    EXPECT_EQ(settings.value(std::string(settings_keys::kNumOfUndo), -1), 6) << settings;
}

TEST(Journey, AFreshPlayerSolvesTheFirstLevelOpensTheNextAndQuitsToTheCategories) {
    JourneyScript journey;
    journey.tapOn(findWith(journey.lookAt(0.5), "title", "Yeah"), 0.5);
    nlohmann::json title = journey.lookAt(1.0);
    EXPECT_EQ(findWith(title, "title", "Yeah"), nullptr);
    journey.tapOn(findNamed(title, "button_start"), 1.0);
    journey.tapOn(findWith(journey.lookAt(2.0), "title", "The Start  (1/25)"), 2.0);
    nlohmann::json levels = journey.lookAt(3.0);
    EXPECT_EQ(textOf(levels, "text_category"), "The Start");
    journey.tapOn(findNamed(levels, "button_level_1"), 3.0);
    solveTheFirstLevelByDrags(journey, 5.5);

    nlohmann::json won = journey.lookAt(7.5);
    EXPECT_NE(findWith(won, "title", "Share"), nullptr);
    journey.tapOn(findWith(won, "title", "Next"), 7.5);
    nlohmann::json next = journey.lookAt(10.0);
    EXPECT_EQ(textOf(next, "text_level"), "2");
    EXPECT_EQ(textOf(next, "text_undo"), "6");
    journey.tapOn(findNamed(next, "button_menu"), 10.0);
    journey.tapOn(findNamed(journey.lookAt(10.8), "button_quit"), 10.8);
    journey.tapOn(findWith(journey.lookAt(11.5), "title", "Yes"), 11.5);
    nlohmann::json back = journey.lookAt(12.5);
    EXPECT_TRUE(showsCategories(back));
    EXPECT_NE(findWith(back, "title", "The Start  (2/25)"), nullptr);
    ASSERT_EQ(journey.finish().exitCode, 0);
    expectProgressAndStock(journey);

    // The same day again: no bonus, and level 2 opens with the stock as it was.
    nlohmann::json again = journey.lookAt(1.0);
    EXPECT_EQ(findWith(again, "title", "Yeah"), nullptr);
    journey.tapOn(findNamed(again, "button_start"), 1.0);
    journey.tapOn(findWith(journey.lookAt(2.0), "title", "The Start  (2/25)"), 2.0);
    journey.tapOn(findNamed(journey.lookAt(3.0), "button_level_2"), 3.0);
    nlohmann::json second = journey.lookAt(5.5);
    EXPECT_EQ(textOf(second, "text_level"), "2");
    EXPECT_EQ(textOf(second, "text_undo"), "6");
    ASSERT_EQ(journey.finish().exitCode, 0);
    expectProgressAndStock(journey);
}

TEST(Journey, TheSameByKeysLeavesTheSameProgressAndStock) {
    JourneyScript journey;
    // The first Enter answers the bonus popup, the second leaves the title.
    journey.add(0.5, "key return");
    journey.add(0.8, "key return");
    nlohmann::json categories = journey.lookAt(1.5);
    ASSERT_TRUE(showsCategories(categories));
    // Down and back up lands on the first whether the first press shows the
    // focus or moves it.
    for (const char* key : {"key down", "key up", "key return"}) {
        journey.add(1.5, key);
    }
    nlohmann::json levels = journey.lookAt(2.5);
    EXPECT_EQ(textOf(levels, "text_category"), "The Start");
    for (const char* key : {"key right", "key left", "key return"}) {
        journey.add(2.5, key);
    }
    ASSERT_EQ(textOf(journey.lookAt(5.0), "text_level"), "1");
    journey.add(5.0, "key right");
    journey.add(5.7, "key up");
    nlohmann::json won = journey.lookAt(7.0);
    ASSERT_NE(findWith(won, "title", "Next"), nullptr);
    journey.add(7.0, "key return");
    nlohmann::json next = journey.lookAt(9.5);
    EXPECT_EQ(textOf(next, "text_level"), "2");
    EXPECT_EQ(textOf(next, "text_undo"), "6");
    journey.add(9.5, "key escape");
    journey.add(10.2, "key q");
    ASSERT_NE(findWith(journey.lookAt(10.8), "title", "Yes"), nullptr);
    journey.add(10.8, "key return");
    EXPECT_TRUE(showsCategories(journey.lookAt(11.8)));
    // Esc on the categories leaves the game: nothing after it runs.
    journey.add(11.8, "key escape");
    journey.add(13.0, "dump never.json");
    ASSERT_EQ(journey.finish().exitCode, 0);
    EXPECT_FALSE(std::filesystem::exists(journey.folder() / "never.json"));
    expectProgressAndStock(journey);
}

// The offer of one more undo, taken by a keyboard player: while the simulated
// ad is up no key reaches the level under it (a restart there would take the
// ad away and count as watching it), and Esc presses its Close.
TEST(Journey, UnderTheSimulatedAdOnlyItsCloseKeyWorks) {
    JourneyScript journey;
    journey.add(0.5, "key return");
    journey.add(0.8, "key return");
    for (const char* key : {"key down", "key up", "key return"}) {
        journey.add(1.5, key);
    }
    for (const char* key : {"key right", "key left", "key return"}) {
        journey.add(2.5, key);
    }
    nlohmann::json play = journey.lookAt(5.0);
    ASSERT_EQ(textOf(play, "text_level"), "1");
    EXPECT_EQ(textOf(play, "text_undo"), "5");
    journey.tapOn(findNamed(play, "button_buy_undo"), 5.0);
    journey.tapOn(findWith(journey.lookAt(5.5), "title", "View Ad +1 Undo"), 5.5);
    for (const char* key : {"key r", "key right", "key z", "key m"}) {
        journey.add(6.0, key);
    }
    nlohmann::json underAd = journey.lookAt(7.0);
    EXPECT_NE(findNamed(underAd, "layout_simulated_ad"), nullptr);
    EXPECT_EQ(textOf(underAd, "text_undo"), "5");
    journey.add(7.0, "key escape");
    nlohmann::json after = journey.lookAt(8.0);
    EXPECT_EQ(findNamed(after, "layout_simulated_ad"), nullptr);
    EXPECT_EQ(textOf(after, "text_undo"), "6");
    const nlohmann::json* menu = findNamed(after, "layout_menu");
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->value("visible", true));
    ASSERT_EQ(journey.finish().exitCode, 0);
    EXPECT_EQ(journey.settings().value(std::string(settings_keys::kNumOfUndo), -1), 6);
    EXPECT_EQ(journey.settings().value(std::string(settings_keys::kSoundOn), false), true);
}

}  // namespace
}  // namespace lumidrift
