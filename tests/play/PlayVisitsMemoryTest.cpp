// Memory over many plays: each visit opens a level and leaves for the
// categories as the menu's Quit does.
#include <gtest/gtest.h>

#include "menus/GameCatalogue.h"
#include "menus/IMListener.h"
#include "menus/SelectCategoryScene.h"
#include "platform/director/Director.h"
#include "platform/nodes/Scene.h"
#include "play/PlayScene.h"
#include "tests/harness/RealScreens.h"

namespace lumidrift {
namespace {

// The real screens without their fades: a visit is a visit, and the screens
// go the same way. Every tenth visit waits out the intro so that the board is
// built; the others leave at once, as the intro alone takes 100 frames.
using PlayVisits = testing::RealScreens;

TEST_F(PlayVisits, KeepTheNodeCountAndAdsListenersFlat) {
    lumi::Director& director = lumi::Director::getInstance();
    Category* category = gameCatalogue().categories[0];
    expectFlatOverManyVisits([&](int visit) {
        director.replaceScene(PlayScene::createScene(category, category->levels[0]));
        if (visit % 10 == 0) {
            game.step(102);
            lumi::Node* board = game.find({"", "root", "layout_main"});
            ASSERT_TRUE(board != nullptr && !board->getChildren().empty());
        } else {
            game.step(2);
        }
        director.replaceScene(SelectCategoryScene::createScene());
        game.step(2);
    });
    // The categories' listener is the only one, and the plug-in holds it, not
    // a play screen that has gone.
    EXPECT_NE(dynamic_cast<IMListener*>(game.ads.listener), nullptr);
}

}  // namespace
}  // namespace lumidrift
