/*
 * Checks how the play screen sets itself up around a level: input does nothing during the intro,
 * then the board appears with its tiles and dot in place, while the undo stock and text sizes
 * follow the settings and the device. Settings are written before the level is opened, and tests
 * that look at the built board let the intro run out first. The board's children are read by
 * position: tiles row by row, each followed by its icon if it has one, and the dot last.
 */
#include "data/SettingsKeys.h"
#include "platform/director/Director.h"
#include "platform/widgets/Layout.h"
#include "platform/widgets/Text.h"
#include "tests/play/PlayFixture.h"

namespace lumidrift::testing {
namespace {

// Six rows of five: the '1' is character 4, so the target is at row 0, column 4, and the dot
// starts at row 5, column 0.
constexpr const char* kFirstLevelMap = "000010002000000020000020000000";

class PlayShellTest : public PlayFixture {
  protected:
    lumi::Layout* board() const { return dynamic_cast<lumi::Layout*>(child("layout_main")); }
};

TEST_F(PlayShellTest, NothingWorksDuringTheIntro) {
    game.settings().setIntegerForKey(settings_keys::kNumOfUndo, 3);
    open(addLevel(kFirstLevelMap, 6, 5), false);
    game.stepSeconds(0.5);
    swipe(Direction::Right);
    release(child("button_menu"));
    release(child("button_buy_undo"));
    // With the 0.5 s and the 0.05 s swipe this makes 1.45 s, so the taps have 0.15 s before the
    // intro ends at 1.6 s. Any later and the board would be built.
    game.stepSeconds(0.9);

    EXPECT_EQ(rules().dotCell(), (CellIndex{5, 0}));
    EXPECT_FALSE(rules().isMoving());
    EXPECT_FALSE(child("layout_menu")->isVisible());
    EXPECT_EQ(popupCount(), 0);
    EXPECT_EQ(soundCount("audio/tap.mp3"), 0);
    EXPECT_TRUE(board()->getChildren().empty());
    EXPECT_EQ(soundCount("audio/start.mp3"), 0);
}

TEST_F(PlayShellTest, TheBoardComesWhenTheIntroEndsAfterOnePointSixSeconds) {
    open(addLevel(kFirstLevelMap, 6, 5), false);
    // 1.55 s and then 1.65 s fall on either side of the intro's end, so the ball must go and the
    // sound must play within that 0.1 s.
    game.stepSeconds(1.55);
    EXPECT_NE(child("ball"), nullptr);
    EXPECT_EQ(soundCount("audio/start.mp3"), 0);
    game.stepSeconds(0.1);
    EXPECT_EQ(child("ball"), nullptr);
    EXPECT_EQ(soundCount("audio/start.mp3"), 1);
    EXPECT_EQ(dynamic_cast<lumi::Text*>(child("text_level"))->getString(), "1");
    EXPECT_EQ(dynamic_cast<lumi::Text*>(child("text_category"))->getString(), "Test Drive");
}

TEST_F(PlayShellTest, TilesFillThePanelWidthAndTheDotStandsOnTheStartCell) {
    open(addLevel(kFirstLevelMap, 6, 5));
    lumi::Layout* panel = board();
    float width = panel->getContentSize().width;
    float height = panel->getContentSize().height;
    // Each column takes a cell and a gap of 10. A panel 600 wide gives cells of 110, the first
    // centred at x = 5 + 55 = 60.
    ASSERT_FLOAT_EQ(screen().geometry().cellSize, width / 5 - 10);
    float cell = screen().geometry().cellSize;

    // 30 tiles, the target's icon, then the dot.
    ASSERT_EQ(panel->getChildren().size(), 32u);
    lumi::Node* first = panel->getChildren().front();
    EXPECT_FLOAT_EQ(first->getPositionX(), 5 + cell / 2);
    EXPECT_FLOAT_EQ(first->getPositionY(), height - cell / 2);
    lumi::Node* dot = panel->getChildren().back();
    EXPECT_FLOAT_EQ(dot->getPositionX(), 5 + cell / 2);
    EXPECT_FLOAT_EQ(dot->getPositionY(), height - 5 * (cell + 10) - cell / 2);
    // The board has come in at full size and opacity.
    EXPECT_FLOAT_EQ(panel->getScale(), 1.0f);
    EXPECT_EQ(panel->getOpacity(), 255);
}

TEST_F(PlayShellTest, TilesAreColouredByTheirCode) {
    open(addLevel(kEveryTileMap, 8, 7));
    // Walls, locks and stuck tiles are dark, arrows and teleports teal, the
    // rest light. Icons follow their tiles, so count up to each cell.
    int icons = 0;
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 7; ++column) {
            char code = kEveryTileMap[row * 7 + column];
            // In the top row the '1' at column 3 is child 3 and its icon child 4, so the tile at
            // column 4 is child 5.
            auto* tile = dynamic_cast<lumi::Layout*>(
                board()->getChildren().at(static_cast<std::size_t>(row * 7 + column + icons)));
            ASSERT_NE(tile, nullptr) << row << "," << column;
            lumi::Color3B expected{215, 221, 208};
            if (code == '2' || code == '5' || code == 'l') {
                expected = {80, 80, 80};
            } else if (std::string("6789t").find(code) != std::string::npos) {
                expected = {92, 164, 169};
            }
            EXPECT_EQ(tile->getBackgroundColor(), expected) << code;
            // Counted after the tile is checked, as the icon comes behind its own tile. Codes '0'
            // and '2' have none.
            icons += std::string("13456789tkl").find(code) != std::string::npos ? 1 : 0;
        }
    }
}

TEST_F(PlayShellTest, TheStockIsShownAndStoredAsItIs) {
    game.settings().setIntegerForKey(settings_keys::kNumOfUndo, 7);
    // The stock text is there before the intro ends, and opening a level neither spends nor resets
    // the stock.
    open(addLevel(kFirstLevelMap, 6, 5), false);
    EXPECT_EQ(dynamic_cast<lumi::Text*>(child("text_undo"))->getString(), "7");
    EXPECT_EQ(game.settings().getIntegerForKey(settings_keys::kNumOfUndo), 7);
}

class TabletPlayShellTest : public PlayFixture {
  protected:
    TabletPlayShellTest() : PlayFixture({768, 1024}) {}
};

TEST_F(TabletPlayShellTest, TheBoardEndsSmallerOnATablet) {
    open(addLevel(kFirstLevelMap, 6, 5));
    EXPECT_FLOAT_EQ(child("layout_main")->getScale(), 0.85f);
}

struct FrameFonts {
    lumi::Size frame;
    float levelSize;
    float undoSize;
};

class DeviceFontsTest : public PlayFixture, public ::testing::WithParamInterface<FrameFonts> {
  protected:
    // GetParam is static and its value is set before the fixture is built, so the frame can be
    // passed to the base here.
    DeviceFontsTest() : PlayFixture(GetParam().frame) {}
};

TEST_P(DeviceFontsTest, TheLevelAndStockTextsFitTheDevice) {
    open(addLevel(kFirstLevelMap, 6, 5), false);
    EXPECT_FLOAT_EQ(dynamic_cast<lumi::Text*>(child("text_level"))->getFontSize(),
                    GetParam().levelSize);
    EXPECT_FLOAT_EQ(dynamic_cast<lumi::Text*>(child("text_undo"))->getFontSize(),
                    GetParam().undoSize);
}

// A small phone and a tablet get their own sizes; other phones keep the scene
// file's.
INSTANTIATE_TEST_SUITE_P(Frames, DeviceFontsTest,
                         ::testing::Values(FrameFonts{{640, 960}, 48, 48},
                                           FrameFonts{{768, 1024}, 56, 56},
                                           FrameFonts{{640, 1136}, 64, 52}));

}  // namespace
}  // namespace lumidrift::testing
