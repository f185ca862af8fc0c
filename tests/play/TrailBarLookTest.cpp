// How trail bars read on headless captures.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "play/TrailBar.h"
#include "testing/TestImages.h"
#include "tests/harness/LayoutFrames.h"
#include "tests/play/PlayFixture.h"

namespace lumidrift::testing {
namespace {

// A published board whose first column is open from the dot's start to the
// top row, so that one swipe up lays a bar over the board's whole height.
constexpr const char* kOpenColumnMap = "000l1000kl00000000000200000000";

struct InkSpan {
    int first = -1;
    int last = -1;
};

// The pixels of one row that differ from the same row before the bar came.
InkSpan changedSpan(const lumi::testing::Image& before, const lumi::testing::Image& after, int y,
                    int left, int right) {
    InkSpan span;
    for (int x = left; x <= right; ++x) {
        lumi::Color4B a = before.at(x, y);
        lumi::Color4B b = after.at(x, y);
        if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60) {
            span.first = span.first < 0 ? x : span.first;
            span.last = x;
        }
    }
    return span;
}

class TrailBarLook : public PlayFixture, public ::testing::WithParamInterface<lumi::Size> {
  protected:
    TrailBarLook() : PlayFixture(GetParam()) {}

    lumi::testing::Image capture(const std::string& what) {
        std::filesystem::path path = std::filesystem::path(::testing::TempDir()) /
                                     ("trail-bar-" + what + "-" + frameName(GetParam()) + ".png");
        EXPECT_TRUE(game.screenshot(path.string()));
        lumi::testing::Image shot = lumi::testing::readPng(path);
        std::filesystem::remove(path);
        return shot;
    }

    // The frame rectangle of the one trail bar on the board: left, top,
    // right, bottom.
    std::array<float, 4> barBox() const {
        lumi::Node* board = child("layout_main");
        for (lumi::Node* node : board->getChildren()) {
            if (dynamic_cast<TrailBar*>(node) == nullptr) {
                continue;
            }
            lumi::Rect box = node->getBoundingBox();
            lumi::Vec2 a = toFrame(board->convertToWorldSpace(box.origin));
            lumi::Vec2 b = toFrame(board->convertToWorldSpace(
                {box.origin.x + box.size.width, box.origin.y + box.size.height}));
            return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
        }
        ADD_FAILURE() << "no trail bar on the board";
        return {0, 0, 0, 0};
    }
};

// The software renderer cuts the bar's quad along its diagonal; the two
// halves must round alike, or the bar steps a pixel sideways halfway.
TEST_P(TrailBarLook, AVerticalBarKeepsItsColumnsAlongItsLength) {
    open(addLevel(kOpenColumnMap, 6, 5));
    lumi::testing::Image before = capture("before");
    swipe(Direction::Up);
    settle();
    lumi::testing::Image after = capture("after");
    ASSERT_GT(after.width, 0);

    auto [barLeft, barTop, barRight, barBottom] = barBox();
    float length = barBottom - barTop;
    ASSERT_GT(length, 100);
    int top = static_cast<int>(barTop + length * 0.2f);
    int bottom = static_cast<int>(barBottom - length * 0.2f);
    int left = std::max(0, static_cast<int>(barLeft) - 20);
    int right = std::min(after.width - 1, static_cast<int>(barRight) + 20);
    InkSpan first = changedSpan(before, after, top, left, right);
    ASSERT_GE(first.first, 0) << "no bar at row " << top;
    for (int y = top; y <= bottom; ++y) {
        InkSpan span = changedSpan(before, after, y, left, right);
        ASSERT_EQ(span.first, first.first) << "row " << y;
        ASSERT_EQ(span.last, first.last) << "row " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, TrailBarLook, ::testing::ValuesIn(layoutFrames()),
                         [](const ::testing::TestParamInfo<lumi::Size>& param) {
                             return frameName(param.param);
                         });

}  // namespace
}  // namespace lumidrift::testing
