#include <gtest/gtest.h>

#include <cstddef>

#include "app/ScreenNavigator.h"
#include "menus/GameCatalogue.h"
#include "menus/HelloWorld.h"
#include "menus/IMListener.h"
#include "menus/SelectCategoryScene.h"
#include "menus/SelectLevelScene.h"
#include "platform/director/Director.h"
#include "platform/director/TransitionFade.h"
#include "platform/nodes/Scene.h"
#include "tests/harness/HeadlessGame.h"
#include "tests/harness/MemoryProbes.h"
#include "tests/menus/MenusFixture.h"

namespace lumidrift {
namespace {

using testing::findText;
using testing::nodesUnder;

// The real screens, back and forth. Without the fades: a visit is a visit,
// and the screens go the same way.
class MenusRealScreens : public ::testing::Test {
  protected:
    MenusRealScreens() { Navigation::install(&navigator); }
    ~MenusRealScreens() override { Navigation::install(nullptr); }

    void visit(int times) {
        lumi::Director& director = lumi::Director::getInstance();
        Category* category = gameCatalogue().categories[0];
        for (int i = 0; i < times; ++i) {
            director.replaceScene(SelectCategoryScene::createScene());
            game.step(2);
            director.replaceScene(SelectLevelScene::createScene(category));
            game.step(2);
        }
    }

    testing::HeadlessGame game;
    ScreenNavigator navigator;
};

TEST_F(MenusRealScreens, StaysFlatOverManyVisitsOfTheCategoryAndLevelScreens) {
    visit(20);
    std::size_t nodes = nodesUnder(lumi::Director::getInstance().getRunningScene());
    visit(300);
    EXPECT_EQ(nodesUnder(lumi::Director::getInstance().getRunningScene()), nodes);
    EXPECT_EQ(IMListener::liveCount(), 1);
}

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
        auto* fade = dynamic_cast<lumi::TransitionFade*>(director.getRunningScene());
        EXPECT_TRUE(fade != nullptr && fade->getDuration() == 0.5f);
        game.stepSeconds(0.5);
        EXPECT_FALSE(director.isInTransition());
    };
    fadeIn([&] { navigator.openCategories(); });
    EXPECT_TRUE(shows<SelectCategoryScene>(game));
    fadeIn([&] { navigator.openLevels(gameCatalogue().categories[2]); });
    EXPECT_TRUE(shows<SelectLevelScene>(game));
    EXPECT_NE(findText(game.runningScene(), gameCatalogue().categories[2]->name), nullptr);
    fadeIn([&] { navigator.openMainMenu(); });
    EXPECT_TRUE(shows<HelloWorld>(game));
}

}  // namespace
}  // namespace lumidrift
