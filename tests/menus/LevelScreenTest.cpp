/*
 * Tests the level menu in the headless game: where the grid puts its buttons, which levels are
 * finished, next or locked for a given progress, and how taps and keys act on them. Most tests
 * build a made-up category and hand it to open() with a solved count, which goes into the settings
 * before the scene is created. The results are read from the node tree, from screenshot pixels and
 * from the recorded navigation requests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/SettingsKeys.h"
#include "menus/IMListener.h"
#include "menus/LevelGrid.h"
#include "menus/SelectLevelScene.h"
#include "platform/director/Director.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"
#include "tests/menus/MenusFixture.h"

namespace lumidrift {
namespace {

using testing::MadeUpCategory;

// The faces of the level pictures.
constexpr lumi::Color3B kNextPicture{0xE0, 0x60, 0x4F};
constexpr lumi::Color3B kFinishedPicture{0x5C, 0xA4, 0xA9};
// Locked levels have a picture of their own, so the three states can be told apart by a single
// pixel.
constexpr lumi::Color3B kLockedPicture{0xD7, 0xDD, 0xD0};

class MenusLevelScreen : public testing::MenusTest {
  protected:
    explicit MenusLevelScreen(lumi::Size frame = {640, 1136}) : MenusTest(frame) {}

    void open(Category& category, int solved) {
        // Progress is stored under the category's name, so it has to be written for the very
        // category that is opened.
        game.settings().setIntegerForKey(settings_keys::progressKey(category.name), solved);
        game.runScene(SelectLevelScene::createScene(&category));
        game.step();
    }
    lumi::Node* root() { return game.find({"", "root"}); }
    lumi::Node* panel() { return root()->getChildByName("layout_main"); }
    lumi::Button* levelButton(int number) {
        // The cast gives null both for a missing node and for one that is not a button, which lets
        // a test check that a number has no button.
        return dynamic_cast<lumi::Button*>(
            panel()->getChildByName("button_level_" + std::to_string(number)));
    }
    int buttonCount() {
        int count = 0;
        for (lumi::Node* child : panel()->getChildren()) {
            // Only buttons count, since the panel also holds the focus ring. The comparison adds 1
            // or 0.
            count += dynamic_cast<lumi::Button*>(child) != nullptr;
        }
        return count;
    }
};

// Columns are the smallest number whose square holds all levels, and rows are only as many as get
// used: 12 levels need 4 columns, as 3 * 3 is too few, and then fill 3 rows.
struct Shape {
    int levels;
    int columns;
    int rows;
};

class MenusLevelGrid : public MenusLevelScreen, public ::testing::WithParamInterface<Shape> {};

TEST_P(MenusLevelGrid, PlacesEveryLevelInTheSmallestSquareCutToItsRows) {
    const Shape shape = GetParam();
    MadeUpCategory made(shape.levels);
    open(made.category, 0);
    lumi::Size size = panel()->getContentSize();
    // Each column takes an equal share of the width, of which 10 is the gap. For a panel 560 wide
    // with 4 columns the cell is 130, the first centre is at x = 70 and the next at 210.
    float cell = size.width / static_cast<float>(shape.columns) - 10;
    EXPECT_EQ(buttonCount(), shape.levels);
    // The number after the last must have no button, so the grid is not filled up to a full
    // square.
    EXPECT_EQ(levelButton(shape.levels + 1), nullptr);
    for (int k = 0; k < shape.levels; ++k) {
        SCOPED_TRACE(k);
        lumi::Button* button = levelButton(k + 1);
        ASSERT_NE(button, nullptr);
        // Levels fill the grid row by row from the top left: with 4 columns, k = 6 is row 1,
        // column 2.
        int row = k / shape.columns;
        int column = k % shape.columns;
        EXPECT_LT(row, shape.rows);
        EXPECT_NEAR(button->getPositionX(), 5 + cell / 2 + column * (cell + 10), 1e-3);
        // Height is measured down from the panel's top, and the first row touches that edge:
        // unlike the sides, the top has no margin.
        EXPECT_NEAR(button->getPositionY(), size.height - row * (cell + 10) - cell / 2, 1e-3);
        EXPECT_NEAR(button->getScale(), cell / 150, 1e-5);
        EXPECT_EQ(button->getTitleText(), std::to_string(k + 1));
    }
    // The last row is in use, and the grid spans the panel with 5 to spare.
    EXPECT_EQ((shape.levels - 1) / shape.columns, shape.rows - 1);
    EXPECT_NEAR(5 + shape.columns * cell + (shape.columns - 1) * 10, size.width - 5, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Counts, MenusLevelGrid,
                         ::testing::Values(Shape{1, 1, 1}, Shape{2, 2, 1}, Shape{12, 4, 3},
                                           Shape{15, 4, 4}, Shape{16, 4, 4}, Shape{25, 5, 5},
                                           Shape{30, 6, 5}, Shape{36, 6, 6}),
                         [](const ::testing::TestParamInfo<Shape>& param) {
                             // Names the case by its level count, which must therefore be unique
                             // in the list above.
                             return std::to_string(param.param.levels) + "_levels";
                         });

// With no levels there are no columns either, so moving the focus must not divide by the column
// count, and enter has nothing to open.
TEST_F(MenusLevelScreen, AnEmptyCategoryShowsAnEmptyGridThatKeysCannotLeave) {
    EXPECT_EQ(LevelGrid::forLevels(0, {560, 560}, false).columns, 0);
    MadeUpCategory empty(0);
    open(empty.category, 0);
    EXPECT_EQ(buttonCount(), 0);
    for (const char* key : {"down", "right", "return"}) {
        lumi::Director::getInstance().handleKey(key);
    }
    EXPECT_TRUE(navigation.requests.empty());
}

// The solved count may lie outside the category: it can exceed the number of levels or be
// negative, and the screen still has to show something sensible.
struct Progress {
    int levels;
    int solved;
};

class MenusLevelStates : public MenusLevelScreen, public ::testing::WithParamInterface<Progress> {};

TEST_P(MenusLevelStates, FinishedNextAndLockedFollowTheProgress) {
    const Progress progress = GetParam();
    MadeUpCategory made(progress.levels);
    open(made.category, progress.solved);
    for (int k = 0; k < progress.levels; ++k) {
        SCOPED_TRACE(k);
        lumi::Button* button = levelButton(k + 1);
        // With 12 levels and 11 solved, the first 11 are finished and the last is next. With 40
        // solved of 16, all are finished and none is next.
        if (k < progress.solved) {
            EXPECT_TRUE(button->isEnabled());
            EXPECT_EQ(button->getTitleColor(), (lumi::Color3B{255, 255, 255}));
        } else if (k == progress.solved) {
            EXPECT_TRUE(button->isEnabled());
            EXPECT_EQ(button->getTitleColor(), (lumi::Color3B{244, 241, 187}));
        } else {
            // A solved count of -1 matches neither case above, so both levels of that category are
            // locked, the first one included.
            EXPECT_FALSE(button->isEnabled());
            EXPECT_EQ(button->getTitleColor(), (lumi::Color3B{100, 100, 100}));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, MenusLevelStates,
                         ::testing::Values(Progress{25, 0}, Progress{25, 7}, Progress{25, 25},
                                           Progress{12, 11}, Progress{36, 36}, Progress{16, 40},
                                           Progress{1, 0}, Progress{2, -1}),
                         [](const ::testing::TestParamInfo<Progress>& param) {
                             // Test names cannot hold a minus sign, so -1 is spelled out:
                             // 2_levels_minus_1_solved.
                             return std::to_string(param.param.levels) + "_levels_" +
                                    (param.param.solved < 0 ? "minus_" : "") +
                                    std::to_string(std::abs(param.param.solved)) + "_solved";
                         });

TEST_F(MenusLevelScreen, EachStateShowsItsPicture) {
    MadeUpCategory made(25);
    open(made.category, 3);
    // Three solved levels put the borders between 3 and 4 and between 4 and 5, so both sides of
    // each are looked at, plus the two ends.
    EXPECT_EQ(pictureColourOf(levelButton(1)), kFinishedPicture);
    EXPECT_EQ(pictureColourOf(levelButton(3)), kFinishedPicture);
    EXPECT_EQ(pictureColourOf(levelButton(4)), kNextPicture);
    EXPECT_EQ(pictureColourOf(levelButton(5)), kLockedPicture);
    EXPECT_EQ(pictureColourOf(levelButton(25)), kLockedPicture);
}

TEST_F(MenusLevelScreen, ShowsTheCategorysNameAndTheTitleStyle) {
    MadeUpCategory made(25, "The Push");
    open(made.category, 0);
    EXPECT_EQ(static_cast<lumi::Text*>(root()->getChildByName("text_category"))->getString(),
              "The Push");
    lumi::Button* button = levelButton(1);
    EXPECT_FLOAT_EQ(button->getTitleFontSize(), 64);
    EXPECT_EQ(button->getTitleRenderer()->getAnchorPoint(), (lumi::Vec2{0.5f, 0.4f}));
}

TEST_F(MenusLevelScreen, AnUnlockedLevelOpensAndALockedOneDoesNothing) {
    MadeUpCategory made(25);
    open(made.category, 2);
    // With two solved, level 3 is the next one and level 4 the first locked one.
    game.tap(framePointOf(levelButton(4)));
    EXPECT_TRUE(navigation.requests.empty());
    game.tap(framePointOf(levelButton(3)));
    // A finished level can be opened again. The second tap works on the same screen because the
    // first request was only recorded.
    game.tap(framePointOf(levelButton(1)));
    ASSERT_EQ(navigation.requests.size(), 2u);
    EXPECT_EQ(navigation.requests[0].screen, "level");
    EXPECT_EQ(navigation.requests[0].category, &made.category);
    EXPECT_EQ(navigation.requests[0].level, made.category.levels[2]);
    EXPECT_EQ(navigation.requests[1].level, made.category.levels[0]);
}

TEST_F(MenusLevelScreen, TheBackButtonReturnsToTheCategories) {
    MadeUpCategory made(4);
    open(made.category, 0);
    game.tap(framePointOf(root()->getChildByName("button_more")));
    ASSERT_EQ(navigation.requests.size(), 1u);
    EXPECT_EQ(navigation.requests[0].screen, "categories");
    EXPECT_EQ(game.soundNames(), (std::vector<std::string>{"audio/move.mp3", "audio/tap.mp3"}));
}

TEST_F(MenusLevelScreen, RegistersTheMenusListener) {
    MadeUpCategory made(4);
    open(made.category, 0);
    EXPECT_NE(dynamic_cast<IMListener*>(game.ads.listener), nullptr);
}

TEST_F(MenusLevelScreen, ArrowsMoveTheFocusFromTheNextLevelAndEnterOpensUnlockedOnes) {
    MadeUpCategory made(25);
    // With 25 levels in 5 columns and 6 solved, the focus starts on level 7, in the second row and
    // second column.
    open(made.category, 6);
    lumi::Director& director = lumi::Director::getInstance();
    lumi::Node* ring = panel()->getChildByName("image_focus");
    ASSERT_NE(ring, nullptr);
    EXPECT_FALSE(ring->isVisible());
    // The first arrow shows the focus where it is, on the next level to play.
    director.handleKey("up");
    EXPECT_TRUE(ring->isVisible());
    EXPECT_EQ(ring->getPosition(), levelButton(7)->getPosition());
    // Up and down move by a whole row, here from 7 to 2.
    director.handleKey("up");
    EXPECT_EQ(ring->getPosition(), levelButton(2)->getPosition());
    director.handleKey("left");
    EXPECT_EQ(ring->getPosition(), levelButton(1)->getPosition());
    // Already in the first column, so the focus stays instead of wrapping round.
    director.handleKey("left");
    EXPECT_EQ(ring->getPosition(), levelButton(1)->getPosition());
    // Two rows down from 1 is 11, and one step right is 12, which is beyond the next level and
    // therefore locked.
    director.handleKey("down");
    director.handleKey("down");
    director.handleKey("right");
    EXPECT_EQ(ring->getPosition(), levelButton(12)->getPosition());
    director.handleKey("return");  // locked
    EXPECT_TRUE(navigation.requests.empty());
    // Back up one row from 12 is 7, the next level, so enter opens index 6.
    director.handleKey("up");
    director.handleKey("return");
    ASSERT_EQ(navigation.requests.size(), 1u);
    EXPECT_EQ(navigation.requests[0].level, made.category.levels[6]);
}

TEST_F(MenusLevelScreen, FocusStaysInsideAnUnevenGrid) {
    MadeUpCategory made(15);
    open(made.category, 15);
    lumi::Director& director = lumi::Director::getInstance();
    // Fifteen levels make a 4 by 4 grid whose last place is empty. Six rounds are more than the
    // grid needs, and the focus must end on 15 and not on the missing sixteenth.
    for (int i = 0; i < 6; ++i) {
        director.handleKey("down");
        director.handleKey("right");
    }
    EXPECT_EQ(panel()->getChildByName("image_focus")->getPosition(),
              levelButton(15)->getPosition());
    director.handleKey("return");
    ASSERT_EQ(navigation.requests.size(), 1u);
    EXPECT_EQ(navigation.requests[0].level, made.category.levels[14]);
}

TEST_F(MenusLevelScreen, EscapeGoesBackToTheCategories) {
    MadeUpCategory made(4);
    open(made.category, 0);
    lumi::Director::getInstance().handleKey("escape");
    ASSERT_EQ(navigation.requests.size(), 1u);
    EXPECT_EQ(navigation.requests[0].screen, "categories");
}

class MenusLevelScreenOnATablet : public MenusLevelScreen {
  protected:
    MenusLevelScreenOnATablet() : MenusLevelScreen({768, 1024}) {}
};

TEST_F(MenusLevelScreenOnATablet, WiderSpacingSameStepAndTheGridMoved) {
    MadeUpCategory made(25);
    open(made.category, 0);
    lumi::Size visible = lumi::Director::getInstance().getVisibleSize();
    // The five columns leave 15 free on the left and 95 on the right, a difference of 80, which is
    // twice the 40 that the panel is moved by.
    EXPECT_NEAR(panel()->getPositionX(), visible.width / 2 + 40, 1e-3);
    EXPECT_NEAR(panel()->getPositionY(), visible.height * 0.47f - 45, 1e-2);
    lumi::Size size = panel()->getContentSize();
    // The cell gives up 30 of its share here, yet the step stays cell + 10. In a panel 600 wide
    // the cell is 90, the step 100, and the last column ends at 505.
    float cell = size.width / 5 - 30;
    // A sample is enough: the first cell, its right neighbour, one a row and a column further in,
    // and the last corner.
    for (int k : {0, 1, 6, 24}) {
        SCOPED_TRACE(k);
        int row = k / 5;
        int column = k % 5;
        EXPECT_NEAR(levelButton(k + 1)->getPositionX(), 15 + cell / 2 + column * (cell + 10), 1e-3);
        EXPECT_NEAR(levelButton(k + 1)->getPositionY(), size.height - row * (cell + 10) - cell / 2,
                    1e-3);
        EXPECT_NEAR(levelButton(k + 1)->getScale(), cell / 150, 1e-5);
    }
}

}  // namespace
}  // namespace lumidrift
