// How the undo counter reads on screen, checked on headless captures.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/SettingsKeys.h"
#include "testing/TempFolder.h"
#include "testing/TestImages.h"
#include "tests/harness/LayoutFrames.h"
#include "tests/harness/NodeBoxes.h"
#include "tests/play/PlayFixture.h"

namespace lumidrift::testing {
namespace {

class UndoCounterLook : public PlayFixture, public ::testing::WithParamInterface<lumi::Size> {
  protected:
    UndoCounterLook() : PlayFixture(GetParam()) {}

    // The lowest row of the node's box, in frame pixels, that holds a pixel far
    // from the background colour: the bottom of the letters drawn there.
    int lowestInkRow(const lumi::testing::Image& shot, const lumi::Node* node) const {
        lumi::Rect box = worldBox(*node);
        lumi::Vec2 a = toFrame(box.origin);
        lumi::Vec2 b = toFrame({box.origin.x + box.size.width, box.origin.y + box.size.height});
        int left = std::max(0, static_cast<int>(std::min(a.x, b.x)));
        int right = std::min(shot.width - 1, static_cast<int>(std::max(a.x, b.x)));
        int top = std::max(0, static_cast<int>(std::min(a.y, b.y)));
        int bottom = std::min(shot.height - 1, static_cast<int>(std::max(a.y, b.y)));
        lumi::Color4B background = shot.at(left, top);
        for (int y = bottom; y >= top; --y) {
            for (int x = left; x <= right; ++x) {
                lumi::Color4B pixel = shot.at(x, y);
                int distance = std::abs(pixel.r - background.r) + std::abs(pixel.g - background.g) +
                               std::abs(pixel.b - background.b);
                if (distance > 120) {
                    return y;
                }
            }
        }
        return -1;
    }
};

// The count's digit and its caption read as one line: their ink ends on the
// same row, within 4 pixels at the design size.
TEST_P(UndoCounterLook, TheCountSitsOnTheCaptionsLine) {
    game.settings().setIntegerForKey(settings_keys::kNumOfUndo, 6);
    open(addLevel("000010002000000020000020000000", 6, 5));
    game.stepSeconds(0.5);
    TempFolder folder;
    std::filesystem::path path = folder.path() / "shot.png";
    ASSERT_TRUE(game.screenshot(path.string()));
    lumi::testing::Image shot = lumi::testing::readPng(path);
    ASSERT_GT(shot.width, 0);
    int caption = lowestInkRow(shot, child("text_undo_label"));
    int count = lowestInkRow(shot, child("text_undo"));
    ASSERT_GT(caption, 0);
    ASSERT_GT(count, 0);
    float scale = static_cast<float>(GetParam().width) / 640.0f;
    EXPECT_LE(std::abs(count - caption), std::lround(4 * scale))
        << "caption ends at row " << caption << ", count at row " << count;
}

// A stock of six digits stays between its caption and the "+" button, and
// still reads at more than half the size of a short one.
TEST_P(UndoCounterLook, ALongCountStaysBetweenItsNeighbours) {
    float shortHeight = 0;
    for (int stock : {7, 123456, 999999}) {
        game.settings().setIntegerForKey(settings_keys::kNumOfUndo, stock);
        open(addLevel("000010002000000020000020000000", 6, 5));
        game.stepSeconds(0.5);
        lumi::Rect count = worldBox(*child("text_undo"));
        EXPECT_FALSE(overlap(count, worldBox(*child("text_undo_label")))) << stock;
        EXPECT_FALSE(overlap(count, worldBox(*child("button_buy_undo")))) << stock;
        if (stock == 7) {
            shortHeight = count.size.height;
        } else {
            EXPECT_GT(count.size.height, 0.5f * shortHeight) << stock;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, UndoCounterLook, ::testing::ValuesIn(layoutFrames()),
                         [](const ::testing::TestParamInfo<lumi::Size>& param) {
                             return frameName(param.param);
                         });

}  // namespace
}  // namespace lumidrift::testing
