/*
 * Tests the category menu by opening its scene in the headless game, tapping or pressing keys as a
 * player would, and checking the node tree, the drawn pixels, the sounds and the recorded
 * navigation requests. Progress is written to the settings before open(), and the node helpers
 * work on the scene that open() started. Because navigation is only recorded, a test can go on
 * using the same screen after a button has asked for another one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/SettingsKeys.h"
#include "menus/GameCatalogue.h"
#include "menus/IMListener.h"
#include "menus/SelectCategoryScene.h"
#include "platform/director/Director.h"
#include "platform/services/Log.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Layout.h"
#include "testing/TempFolder.h"
#include "tests/harness/RunProgram.h"
#include "tests/menus/MenusFixture.h"

namespace lumidrift {
namespace {

using testing::MadeUpCategory;

// The faces of the category pictures.
constexpr lumi::Color3B kPlain{0xFB, 0xFC, 0xF8};
// Compared exactly with one pixel of a screenshot, so a repainted picture needs a new value here.
constexpr lumi::Color3B kFinished{0x5C, 0xA4, 0xA9};

// The number shown is the solved count plus one, capped at the size of the category: 3 solved
// gives 4/25, while 24, 25 and even 40 solved give 25/25.
TEST(MenusCategoryTitle, ShowsTheNextLevelToPlayUntilAllAreFinished) {
    MadeUpCategory start(25, "The Start");
    struct Case {
        int solved;
        const char* title;
    };
    for (const Case& c : {Case{0, "The Start  (1/25)"}, Case{3, "The Start  (4/25)"},
                          Case{24, "The Start  (25/25)"}, Case{25, "The Start  (25/25)"},
                          Case{40, "The Start  (25/25)"}}) {
        SCOPED_TRACE(c.solved);
        EXPECT_EQ(SelectCategoryScene::categoryTitle(start.category, c.solved), c.title);
    }
}

class MenusCategoryScreen : public testing::MenusTest {
  protected:
    explicit MenusCategoryScreen(lumi::Size frame = {640, 1136}) : MenusTest(frame) {}

    // Can be called again within one test to stand for another visit. The helpers below look up
    // the root on each call, so they follow the newest scene.
    void open() {
        game.runScene(SelectCategoryScene::createScene());
        game.step();
    }
    lumi::Node* root() { return game.find({"", "root"}); }
    lumi::Node* panel() { return root()->getChildByName("layout_main"); }
    lumi::Layout* about() {
        return static_cast<lumi::Layout*>(root()->getChildByName("layout_about"));
    }
    // The id counts from 1, while the catalogue's vector counts from 0: button 3 belongs to
    // categories[2]. A missing button comes back as null.
    lumi::Button* categoryButton(int id) {
        return static_cast<lumi::Button*>(
            panel()->getChildByName("button_category_" + std::to_string(id)));
    }
    // Taps a place on the frame instead of calling the button, so whatever takes touches at that
    // point gets the tap. The about panel test depends on this.
    void tapButton(lumi::Node* node) { game.tap(framePointOf(node)); }
};

TEST_F(MenusCategoryScreen, ShowsEveryCategoryWithItsProgress) {
    AllLevel& catalogue = gameCatalogue();
    Category& first = *catalogue.categories[0];
    Category& second = *catalogue.categories[1];
    Category& third = *catalogue.categories[2];
    auto count = [](const Category& c) { return static_cast<int>(c.levels.size()); };
    // One short of finished and fully finished both show the full count, as in 25/25, so only the
    // picture and the title colour tell the first two categories apart.
    game.settings().setIntegerForKey(settings_keys::progressKey(first.name), count(first) - 1);
    game.settings().setIntegerForKey(settings_keys::progressKey(second.name), count(second));
    // Without the space the key is another one, and shows nothing.
    game.settings().setIntegerForKey("unlock_level_category_TheLock", 1);
    open();
    struct Expected {
        Category* category;
        int shown;
        lumi::Color3B picture;
        lumi::Color3B title;
    };
    for (const Expected& e : {Expected{&first, count(first), kPlain, {50, 50, 50}},
                              Expected{&second, count(second), kFinished, {255, 255, 255}},
                              Expected{&third, 1, kPlain, {50, 50, 50}}}) {
        SCOPED_TRACE(e.category->name);
        lumi::Button* button = categoryButton(e.category->id);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getTitleText(), e.category->name + "  (" + std::to_string(e.shown) + "/" +
                                              std::to_string(count(*e.category)) + ")");
        EXPECT_EQ(button->getTitleColor(), e.title);
        EXPECT_EQ(button->getContentSize(), (lumi::Size{400, 100}));
        EXPECT_FLOAT_EQ(button->getTitleFontSize(), 42);
        EXPECT_EQ(pictureColourOf(button), e.picture);
    }
}

TEST_F(MenusCategoryScreen, PhoneButtonsStandInOneColumn120Apart) {
    open();
    lumi::Size size = panel()->getContentSize();
    for (int i = 0; i < 5; ++i) {
        lumi::Button* button = categoryButton(i + 1);
        // The first button stands 100 below the panel's top and the fifth 100 + 4 * 120 = 580
        // below it. At full scale the buttons are 100 high, which leaves 20 between neighbours.
        EXPECT_EQ(button->getPosition(),
                  (lumi::Vec2{size.width / 2, size.height - 100 - 120.0f * i}));
        EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    }
}

class MenusCategoryScreenOnATablet : public MenusCategoryScreen {
  protected:
    MenusCategoryScreenOnATablet() : MenusCategoryScreen({768, 1024}) {}
};

TEST_F(MenusCategoryScreenOnATablet, ButtonsAreSmallerAndCloser) {
    open();
    lumi::Size size = panel()->getContentSize();
    for (int i = 0; i < 5; ++i) {
        lumi::Button* button = categoryButton(i + 1);
        // The column starts 120 below the top and steps by 100, so the fifth button stands 520
        // below it.
        EXPECT_EQ(button->getPosition(),
                  (lumi::Vec2{size.width / 2, size.height - 120 - 100.0f * i}));
        EXPECT_FLOAT_EQ(button->getScale(), 0.8f);
    }
}

TEST_F(MenusCategoryScreen, ACategoryButtonOpensItsLevels) {
    open();
    tapButton(categoryButton(3));
    ASSERT_EQ(navigation.requests.size(), 1u);
    EXPECT_EQ(navigation.requests[0].screen, "levels");
    EXPECT_EQ(navigation.requests[0].category, gameCatalogue().categories[2]);
    // The whole list is compared, so an extra sound or a changed order fails as well.
    EXPECT_EQ(game.soundNames(), (std::vector<std::string>{"audio/move.mp3", "audio/tap.mp3"}));
}

TEST_F(MenusCategoryScreen, TheAboutPanelFadesInAndOutAndTakesNoTouchesWhileHidden) {
    open();
    EXPECT_FALSE(about()->isVisible());
    EXPECT_EQ(about()->getOpacity(), 0);
    // The panel is still in the tree while hidden, so its button has a position to tap, but the
    // tap must pass through it.
    tapButton(about()->getChildByName("button_rate"));
    EXPECT_EQ(game.storeReview.rateCount, 0);
    navigation.requests.clear();  // the tap went to the category button beneath

    tapButton(root()->getChildByName("button_about"));
    EXPECT_TRUE(about()->isVisible());
    // The panel counts as visible from the tap on, while its opacity still has to rise; 0.6
    // seconds is enough for the fade to end.
    game.stepSeconds(0.6);
    EXPECT_EQ(about()->getOpacity(), 255);

    tapButton(about()->getChildByName("button_rate"));
    EXPECT_EQ(game.storeReview.rateCount, 1);
    tapButton(about()->getChildByName("button_share"));
    ASSERT_EQ(game.share.requests.size(), 1u);
    const lumi::ShareRequest& share = game.share.requests[0];
    EXPECT_EQ(share.text, "#lumidrift - can you solve it?");
    EXPECT_EQ(share.title, "Lumidrift");
    EXPECT_EQ(share.image, "");
    EXPECT_TRUE(share.link.starts_with("https://"));

    tapButton(about()->getChildByName("button_return"));
    // Closing works the other way round: the panel stays visible during the fade and is hidden
    // only once that is over.
    EXPECT_TRUE(about()->isVisible());
    game.stepSeconds(0.6);
    EXPECT_FALSE(about()->isVisible());
    // While open, the panel kept its taps from the category buttons beneath.
    EXPECT_TRUE(navigation.requests.empty());
}

TEST_F(MenusCategoryScreen, RegistersAListenerThatOnlyLogsAndLeavesTheStockAlone) {
    // A stock other than zero makes a change in either direction show up in the last checks.
    game.settings().setIntegerForKey(settings_keys::kNumOfUndo, 4);
    open();
    ASSERT_NE(dynamic_cast<IMListener*>(game.ads.listener), nullptr);
    TempFolder folder;
    std::filesystem::path log = folder.path() / "log.txt";
    lumi::setLogFile(log);
    game.ads.deliverReceived("reward_popup");
    game.ads.deliverFailed("reward_popup", "no fill");
    game.ads.deliverWillPresent("reward_popup");
    game.ads.deliverWillDismiss("reward_popup");
    game.ads.deliverDismissed("reward_popup");
    game.ads.deliverWillLeaveApplication("reward_popup");
    // The seventh event is the one that leaves no trace: six lines are expected for seven
    // deliveries, and the undo stock must still be 4.
    game.ads.deliverReward("reward_popup");
    // Takes the log away from the file before it is read back. The lines must then match in number
    // and order, and the error text "no fill" is not among them.
    lumi::setLogFile({});
    std::ifstream in(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "[lumidrift] adViewDidReceiveAd", "[lumidrift] adViewDidFailToReceiveAdWithError",
                  "[lumidrift] adViewWillPresentScreen", "[lumidrift] adViewWillDismissScreen",
                  "[lumidrift] adViewDidDismissScreen", "[lumidrift] adViewWillLeaveApplication"}));
    EXPECT_EQ(game.settings().getIntegerForKey(settings_keys::kNumOfUndo), 4);
    EXPECT_TRUE(game.ads.preloads.empty());
}

// Every visit reads the one catalogue: one built per visit would pile up
// in memory for as long as the game runs.
TEST_F(MenusCategoryScreen, TheCatalogueIsBuiltOnceAndReused) {
    open();
    game.tap(framePointOf(categoryButton(1)));
    // at() throws if the tap asked for nothing, so the test fails there instead of reading past
    // the end. The pointer is kept to compare identity, not just equal contents.
    Category* first = navigation.requests.at(0).category;
    open();
    game.tap(framePointOf(categoryButton(1)));
    EXPECT_EQ(navigation.requests.at(1).category, first);
    EXPECT_EQ(&gameCatalogue(), &gameCatalogue());
}

// The ads keep one listener: each visit's replaces the one before and
// releases it, so visits never pile listeners up.
TEST_F(MenusCategoryScreen, AReplacedListenerIsReleased) {
    for (int visit = 0; visit < 5; ++visit) {
        open();
    }
    // Five visits must leave a single live listener, the one that the ads now hold.
    EXPECT_EQ(IMListener::liveCount(), 1);
    EXPECT_EQ(dynamic_cast<IMListener*>(game.ads.listener) != nullptr, true);
}

TEST_F(MenusCategoryScreen, ArrowsMoveAVisibleFocusAndEnterOpensIt) {
    open();
    lumi::Node* ring = panel()->getChildByName("image_focus");
    ASSERT_NE(ring, nullptr);
    EXPECT_FALSE(ring->isVisible());
    lumi::Director& director = lumi::Director::getInstance();
    // The first arrow press only reveals the ring on button 1; movement starts with the second
    // press.
    director.handleKey("down");
    EXPECT_TRUE(ring->isVisible());
    EXPECT_EQ(ring->getPosition(), categoryButton(1)->getPosition()) << "shown before it moves";
    // From button 1, three downs reach button 4 and the up returns to 3. Left changes nothing,
    // because there is only one column.
    for (const char* key : {"down", "down", "down", "up", "left"}) {
        director.handleKey(key);
    }
    EXPECT_EQ(ring->getPosition(), categoryButton(3)->getPosition());
    director.handleKey("return");
    ASSERT_EQ(navigation.requests.size(), 1u);
    EXPECT_EQ(navigation.requests[0].category, gameCatalogue().categories[2]);
}

TEST_F(MenusCategoryScreen, FocusStopsAtTheEnds) {
    open();
    lumi::Director& director = lumi::Director::getInstance();
    // This first key only shows the ring, on button 1. Of the nine downs that follow, four reach
    // button 5 and the other five must leave it there.
    director.handleKey("up");
    EXPECT_EQ(panel()->getChildByName("image_focus")->getPosition(),
              categoryButton(1)->getPosition());
    for (int i = 0; i < 9; ++i) {
        director.handleKey("down");
    }
    EXPECT_EQ(panel()->getChildByName("image_focus")->getPosition(),
              categoryButton(5)->getPosition());
}

TEST_F(MenusCategoryScreen, EscapeClosesTheAboutPanelFirstThenLeavesTheGame) {
    int quits = 0;
    // The handler is set on the class, not on one scene, and it captures a local by reference.
    SelectCategoryScene::setQuitHandler([&quits] { ++quits; });
    open();
    lumi::Director& director = lumi::Director::getInstance();
    tapButton(root()->getChildByName("button_about"));
    director.handleKey("escape");
    // Pressed while the panel is still fading out, so enter must neither open a category nor reach
    // anything else on the screen beneath.
    director.handleKey("return");
    EXPECT_EQ(quits, 0);
    EXPECT_TRUE(navigation.requests.empty());
    game.stepSeconds(0.6);
    EXPECT_FALSE(about()->isVisible());
    // With the panel gone, the same key now reaches the quit handler, exactly once.
    director.handleKey("escape");
    EXPECT_EQ(quits, 1);
    // Cleared before quits goes out of scope, or a later escape would call a handler that refers
    // to a dead variable.
    SelectCategoryScene::setQuitHandler(nullptr);
}

}  // namespace
}  // namespace lumidrift
