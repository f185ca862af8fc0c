#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "menus/HelloWorld.h"
#include "menus/SelectCategoryScene.h"
#include "platform/director/Director.h"
#include "platform/nodes/Scene.h"
#include "platform/scenefile/SceneDump.h"
#include "platform/services/Random.h"
#include "tests/menus/MenusFixture.h"
#include "ui/MessagePopup.h"
#include "util/Util.h"

namespace lumidrift {
namespace {

using testing::findText;

constexpr LocalDate kChristmasEve{126, 11, 24};

// The title, laid out for 640 x 1136 with the bonus popup open, when the
// browser window becomes a tablet's 768 x 1024: its 1136 points fit the 1024
// pixels, centred between bars.
class MenusResize : public testing::MenusTest {
  protected:
    void SetUp() override {
        game.runScene(HelloWorld::createScene(FixedClock(kChristmasEve)));
        game.stepSeconds(0.5);
        game.changeFrame({768, 1024});
        game.step();
    }

    lumi::Node* root() { return game.find({"", "root"}); }

    // Where a point of the title lands in the tablet's frame, worked out
    // here rather than through the view.
    static lumi::Vec2 fittedPixel(lumi::Vec2 points) {
        float scale = 1024.0f / 1136;
        float bar = (768 - 640 * scale) / 2;
        return {bar + points.x * scale, (1136 - points.y) * scale};
    }

    bool popupOpen() {
        for (lumi::Node* child : root()->getChildren()) {
            if (dynamic_cast<MessagePopup*>(child) != nullptr && child->isVisible()) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(MenusResize, TheOpenBonusPopupStaysAndATapOnItsButtonClosesIt) {
    ASSERT_TRUE(popupOpen());
    lumi::Node* yeah = findText(root(), "Yeah");
    ASSERT_NE(yeah, nullptr);
    lumi::Size size = yeah->getContentSize();
    game.tap(fittedPixel(yeah->convertToWorldSpace({size.width / 2, size.height / 2})));
    game.step();
    EXPECT_FALSE(popupOpen());
    game.tap(fittedPixel({320, 60}));
    ASSERT_EQ(navigation.requests.size(), 1u);
    EXPECT_EQ(navigation.requests[0].screen, "categories");
}

TEST_F(MenusResize, TheDeviceChecksSeeTheNewFrame) {
    EXPECT_TRUE(Util::isiPad());
    game.changeFrame({640, 960});
    game.step();
    EXPECT_FALSE(Util::isiPad());
    EXPECT_TRUE(Util::isiPhone4s());
}

// The categories as drawn in the frame that shows them, in place of the
// screen before.
nlohmann::json categoriesDump(testing::HeadlessGame& game) {
    lumi::seedRandom(7);
    lumi::Director::getInstance().replaceScene(SelectCategoryScene::createScene());
    game.step();
    return lumi::dumpSceneGraph(*game.runningScene());
}

TEST(MenusResizeLayout, AScreenMadeAfterTheChangeIsTheScreenOfTheNewFrame) {
    nlohmann::json expected;
    {
        testing::HeadlessGame tablet({768, 1024});
        tablet.runScene(lumi::Scene::create(lumi::Director::getInstance().getVisibleSize()));
        expected = categoriesDump(tablet);
    }
    testing::HeadlessGame turned({640, 1136});
    turned.runScene(lumi::Scene::create(lumi::Director::getInstance().getVisibleSize()));
    turned.step();
    turned.changeFrame({768, 1024});
    turned.step();
    EXPECT_EQ(categoriesDump(turned), expected);
}

}  // namespace
}  // namespace lumidrift
