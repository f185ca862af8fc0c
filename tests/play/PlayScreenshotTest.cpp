#include <filesystem>
#include <string>

#include "tests/harness/LayoutFrames.h"
#include "tests/play/PlayFixture.h"

namespace lumidrift::testing {
namespace {

// The screen at each frame size the game lays out for: the board with every
// tile kind after a few moves, the menu, and the win popup. The pictures are
// kept in the build's play-shots folder for a person to look at.
class PlayScreenshotTest : public PlayFixture, public ::testing::WithParamInterface<lumi::Size> {
  protected:
    PlayScreenshotTest() : PlayFixture(GetParam()) {}

    std::string shot(const std::string& what) {
        std::filesystem::path folder = LUMIDRIFT_PLAY_SHOTS;
        std::filesystem::create_directories(folder);
        return (folder / (what + "-" + frameName(GetParam()) + ".png")).string();
    }
};

TEST_P(PlayScreenshotTest, EveryTileKindTheMenuAndTheWinPopup) {
    open(addLevel(kEveryTileMap, 8, 7));
    swipe(Direction::Right);
    settle();
    swipe(Direction::Up);
    game.step(4);
    EXPECT_TRUE(game.screenshot(shot("board")));
    settle();

    release(child("button_menu"));
    game.stepSeconds(0.6);
    EXPECT_TRUE(game.screenshot(shot("menu")));
    release(menuChild("button_resume"));
    game.stepSeconds(0.6);

    open(addLevel("000010002000000020000020000000", 6, 5));
    swipe(Direction::Right);
    settle();
    swipe(Direction::Up);
    settle();
    EXPECT_TRUE(game.screenshot(shot("win")));
}

TEST_P(PlayScreenshotTest, TheLargestBoard) {
    std::string map(14 * 13, '0');
    std::string kinds = "123456789tkl";
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        map.at((i + 1) * 13 + (i * 5) % 13) = kinds[i];
    }
    map.at(4 * 13 + 9) = 't';
    open(addLevel(map, 14, 13));
    swipe(Direction::Right);
    settle();
    swipe(Direction::Up);
    game.step(6);
    EXPECT_TRUE(game.screenshot(shot("largest")));
}

INSTANTIATE_TEST_SUITE_P(Frames, PlayScreenshotTest, ::testing::ValuesIn(layoutFrames()),
                         [](const ::testing::TestParamInfo<lumi::Size>& param) {
                             return frameName(param.param);
                         });

}  // namespace
}  // namespace lumidrift::testing
