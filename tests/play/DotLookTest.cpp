// How the dot reads on the largest board, on headless captures.
#include <algorithm>
#include <filesystem>
#include <string>

#include "testing/TestImages.h"
#include "tests/harness/LayoutFrames.h"
#include "tests/harness/NodeBoxes.h"
#include "tests/play/PlayFixture.h"

namespace lumidrift::testing {
namespace {

class DotLook : public PlayFixture, public ::testing::WithParamInterface<lumi::Size> {
  protected:
    DotLook() : PlayFixture(GetParam()) {}
};

// On a 14 x 13 board the dot is 14 pixels across, and its coral core alone
// is the very red of the target's heart. Its deeper rim, darker than that
// coral and than the tiles, must show to tell it apart.
TEST_P(DotLook, TheDotShowsItsRimOnTheLargestBoard) {
    std::string map(14 * 13, '0');
    map.at(13 + 1) = '1';
    open(addLevel(map, 14, 13));
    std::filesystem::path path = std::filesystem::path(::testing::TempDir()) /
                                 ("dot-look-" + frameName(GetParam()) + ".png");
    ASSERT_TRUE(game.screenshot(path.string()));
    lumi::testing::Image shot = lumi::testing::readPng(path);
    std::filesystem::remove(path);
    ASSERT_GT(shot.width, 0);

    lumi::Node* dot = child("layout_main")->getChildByName("dot");
    ASSERT_NE(dot, nullptr);
    lumi::Rect box = worldBox(*dot);
    lumi::Vec2 a = toFrame(box.origin);
    lumi::Vec2 b = toFrame({box.origin.x + box.size.width, box.origin.y + box.size.height});
    int rim = 0;
    for (int y = static_cast<int>(std::min(a.y, b.y)); y <= static_cast<int>(std::max(a.y, b.y));
         ++y) {
        for (int x = static_cast<int>(std::min(a.x, b.x));
             x <= static_cast<int>(std::max(a.x, b.x)); ++x) {
            lumi::Color4B pixel = shot.at(x, y);
            // The target's coral is 237, 106, 90.
            rim += pixel.r < 210 && pixel.r > pixel.g + 80 ? 1 : 0;
        }
    }
    float across = std::abs(b.x - a.x);
    EXPECT_GE(rim, static_cast<int>(across)) << "dot " << across << " pixels across";
}

INSTANTIATE_TEST_SUITE_P(Frames, DotLook, ::testing::ValuesIn(layoutFrames()),
                         [](const ::testing::TestParamInfo<lumi::Size>& param) {
                             return frameName(param.param);
                         });

}  // namespace
}  // namespace lumidrift::testing
