// Memory over a long session through the real screens and their fades: the
// title, the categories, a category's levels, its first level played,
// restarted, won and left by "Next", the second quit to the categories, a
// third left during its intro, round after round. A screen, a texture or a popup kept after its
// screen has gone shows as resident memory that keeps growing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

#include "app/ScreenNavigator.h"
#include "menus/GameCatalogue.h"
#include "menus/SelectCategoryScene.h"
#include "menus/SelectLevelScene.h"
#include "platform/director/Director.h"
#include "platform/nodes/Scene.h"
#include "platform/widgets/Text.h"
#include "play/PlayScene.h"
#include "tests/harness/HeadlessGame.h"
#include "tests/harness/MemoryProbes.h"

namespace lumidrift {
namespace {

using testing::residentBytes;

constexpr std::size_t kChanges = 500;
constexpr std::size_t kLastChanges = 100;
constexpr std::size_t kFlatBytes = 1024 * 1024;

// The 0.5 s fade and a little more.
constexpr double kFadeSeconds = 0.6;
// The fade, the 1.6 s intro and the board's entrance.
constexpr double kIntoPlaySeconds = 2.6;

class SceneChanges : public ::testing::Test {
  protected:
    template <typename Screen>
    Screen* shown() const {
        lumi::Scene* scene = game.runningScene();
        if (scene == nullptr || scene->getChildren().size() != 1) {
            return nullptr;
        }
        return dynamic_cast<Screen*>(scene->getChildren().front());
    }

    void press(const std::string& key) {
        lumi::Director& director = lumi::Director::getInstance();
        director.startFrame();
        director.handleKey(key);
        director.finishFrame();
        game.step();
    }

    // Where each change of screen left resident memory.
    void changed() { resident.push_back(residentBytes()); }

    void round() {
        navigator.openMainMenu();
        game.stepSeconds(kFadeSeconds);
        changed();
        // On the first visit of the day, the first Enter takes the bonus.
        for (int presses = 0; presses < 2 && shown<SelectCategoryScene>() == nullptr; ++presses) {
            press("return");
            game.stepSeconds(kFadeSeconds);
        }
        ASSERT_NE(shown<SelectCategoryScene>(), nullptr) << "the title stays";
        changed();
        for (const char* key : {"down", "up", "return"}) {
            press(key);
        }
        game.stepSeconds(kFadeSeconds);
        ASSERT_NE(shown<SelectLevelScene>(), nullptr) << "the categories stay";
        changed();
        playTheFirstLevel();
        quitTheSecond();
        leaveDuringTheIntro();
    }

    // Opened as its button on the levels screen opens it, restarted, then
    // won as a player does, right and up, and left by "Next".
    void playTheFirstLevel() {
        Category* category = gameCatalogue().categories[0];
        navigator.openLevel(category, category->levels[0]);
        game.stepSeconds(kIntoPlaySeconds);
        ASSERT_EQ(levelShown(), "1");
        changed();
        press("r");
        game.stepSeconds(kIntoPlaySeconds);
        ASSERT_EQ(levelShown(), "1");
        changed();
        press("right");
        game.stepSeconds(0.7);
        press("up");
        game.stepSeconds(1.5);
        press("return");
        game.stepSeconds(kIntoPlaySeconds);
        ASSERT_EQ(levelShown(), "2") << "no win, or no \"Next\"";
        changed();
    }

    // Through the menu's Quit and the question's "Yes".
    void quitTheSecond() {
        press("escape");
        game.stepSeconds(0.7);
        press("q");
        game.stepSeconds(0.5);
        press("return");
        game.stepSeconds(kFadeSeconds);
        ASSERT_NE(shown<SelectCategoryScene>(), nullptr) << "the level stays";
        changed();
    }

    // Before its board is built.
    void leaveDuringTheIntro() {
        Category* category = gameCatalogue().categories[0];
        navigator.openLevel(category, category->levels[2]);
        game.stepSeconds(kFadeSeconds);
        ASSERT_NE(shown<PlayScene>(), nullptr);
        changed();
        navigator.openCategories();
        game.stepSeconds(kFadeSeconds);
        ASSERT_NE(shown<SelectCategoryScene>(), nullptr);
        changed();
    }

    std::string levelShown() const {
        PlayScene* play = shown<PlayScene>();
        if (play == nullptr) {
            return "(no play screen)";
        }
        auto* text =
            dynamic_cast<lumi::Text*>(play->getChildByName("root")->getChildByName("text_level"));
        return text != nullptr ? text->getString() : "(no level number)";
    }

    // A small frame: the screens are the same, laid out smaller, and the
    // software renderer draws the many frames of the session sooner.
    testing::HeadlessGame game{{90, 160}};
    ScreenNavigator navigator;
    Navigation::Installation navigationInstalled{navigator};
    std::vector<std::size_t> resident;
};

std::string inMegabytes(const std::vector<std::size_t>& samples) {
    std::ostringstream text;
    text.precision(2);
    for (std::size_t bytes : samples) {
        text << std::fixed << static_cast<double>(bytes) / (1024 * 1024) << " ";
    }
    return text.str();
}

// The first changes fill the caches (pictures, glyphs, the catalogue, the
// allocator's own pools); from then on the figure holds.
TEST_F(SceneChanges, HoldResidentMemoryFlatOverFiveHundredChanges) {
    while (resident.size() < kChanges) {
        round();
        if (HasFatalFailure()) {
            FAIL() << "after " << resident.size() << " changes";
        }
    }
    std::vector<std::size_t> last(resident.end() - kLastChanges, resident.end());
    auto [low, high] = std::minmax_element(last.begin(), last.end());
    EXPECT_LE(*high - *low, kFlatBytes)
        << "resident MB, from change " << resident.size() - kLastChanges << ": "
        << inMegabytes(last);
}

}  // namespace
}  // namespace lumidrift
