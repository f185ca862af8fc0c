// Memory over many plays: each visit opens a level and leaves for the
// categories as the menu's Quit does.
#include <gtest/gtest.h>

#include <cstddef>

#include "app/ScreenNavigator.h"
#include "menus/GameCatalogue.h"
#include "menus/IMListener.h"
#include "menus/SelectCategoryScene.h"
#include "platform/director/Director.h"
#include "platform/nodes/Scene.h"
#include "play/PlayScene.h"
#include "tests/harness/HeadlessGame.h"
#include "tests/harness/MemoryProbes.h"

namespace lumidrift {
namespace {

using testing::nodesUnder;

// The real screens without their fades: a visit is a visit, and the screens
// go the same way. Every tenth visit waits out the intro so that the board is
// built; the others leave at once, as the intro alone takes 100 frames.
class PlayVisits : public ::testing::Test {
  protected:
    PlayVisits() { Navigation::install(&navigator); }
    ~PlayVisits() override { Navigation::install(nullptr); }

    void visit(int times) {
        lumi::Director& director = lumi::Director::getInstance();
        Category* category = gameCatalogue().categories[0];
        for (int i = 0; i < times; ++i) {
            director.replaceScene(PlayScene::createScene(category, category->levels[0]));
            if (i % 10 == 0) {
                game.step(102);
                lumi::Node* board = game.find({"", "root", "layout_main"});
                ASSERT_TRUE(board != nullptr && !board->getChildren().empty());
            } else {
                game.step(2);
            }
            director.replaceScene(SelectCategoryScene::createScene());
            game.step(2);
        }
    }

    testing::HeadlessGame game;
    ScreenNavigator navigator;
};

TEST_F(PlayVisits, KeepTheNodeCountAndAdsListenersFlat) {
    visit(20);
    std::size_t nodes = nodesUnder(lumi::Director::getInstance().getRunningScene());
    visit(300);
    EXPECT_EQ(nodesUnder(lumi::Director::getInstance().getRunningScene()), nodes);
    // The categories' listener is the only one, and the plug-in holds it, not
    // a play screen that has gone.
    EXPECT_EQ(IMListener::liveCount(), 1);
    EXPECT_NE(dynamic_cast<IMListener*>(game.ads.listener), nullptr);
}

}  // namespace
}  // namespace lumidrift
