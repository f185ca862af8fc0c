/*
 * Opens the real menu screens in a headless game and checks what ends up running. One test swaps
 * the category and level scenes directly, over and over, and expects the game to stay flat. The
 * other goes through the navigator, where a fade is the running scene first and the screen itself
 * takes over once the fade is done.
 */
#include <gtest/gtest.h>

#include "menus/GameCatalogue.h"
#include "menus/HelloWorld.h"
#include "menus/SelectCategoryScene.h"
#include "menus/SelectLevelScene.h"
#include "platform/director/Director.h"
#include "platform/director/TransitionFade.h"
#include "platform/nodes/Scene.h"
#include "tests/harness/HeadlessGame.h"
#include "tests/harness/RealScreens.h"
#include "tests/menus/MenusFixture.h"

namespace lumidrift {
namespace {

using testing::findText;

// The real screens, back and forth. Without the fades: a visit is a visit,
// and the screens go the same way.
using MenusRealScreens = testing::RealScreens;

TEST_F(MenusRealScreens, StaysFlatOverManyVisitsOfTheCategoryAndLevelScreens) {
    lumi::Director& director = lumi::Director::getInstance();
    Category* category = gameCatalogue().categories[0];
    expectFlatOverManyVisits([&](int) {
        director.replaceScene(SelectCategoryScene::createScene());
        game.step(2);
        director.replaceScene(SelectLevelScene::createScene(category));
        game.step(2);
    });
}

// True when the running scene holds exactly one child and it is a Screen. The size is tested
// before front(), so a scene without children answers false.
template <typename Screen>
bool shows(const testing::HeadlessGame& game) {
    lumi::Scene* scene = game.runningScene();
    return scene != nullptr && scene->getChildren().size() == 1 &&
           dynamic_cast<Screen*>(scene->getChildren().front()) != nullptr;
}

TEST_F(MenusRealScreens, EachScreenOpensThroughTheHalfSecondFade) {
    lumi::Director& director = lumi::Director::getInstance();
    auto fadeIn = [&](auto open) {
        open();
        game.step();
        // After one step the running scene is still the fade, so its length can be read here; half
        // a second later the transition must be over.
        auto* fade = dynamic_cast<lumi::TransitionFade*>(director.getRunningScene());
        EXPECT_TRUE(fade != nullptr && fade->getDuration() == 0.5f);
        game.stepSeconds(0.5);
        EXPECT_FALSE(director.isInTransition());
    };
    fadeIn([&] { navigator.openCategories(); });
    EXPECT_TRUE(shows<SelectCategoryScene>(game));
    fadeIn([&] { navigator.openLevels(gameCatalogue().categories[2]); });
    EXPECT_TRUE(shows<SelectLevelScene>(game));
    // The name on the screen shows that the chosen category was passed on, not just that some
    // level screen opened.
    EXPECT_NE(findText(game.runningScene(), gameCatalogue().categories[2]->name), nullptr);
    fadeIn([&] { navigator.openMainMenu(); });
    EXPECT_TRUE(shows<HelloWorld>(game));
}

}  // namespace
}  // namespace lumidrift
