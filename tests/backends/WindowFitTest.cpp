#include <gtest/gtest.h>

#include <string>

#include "backends/window/WindowFit.h"

namespace lumi {
namespace {

struct FitCase {
    PixelSize frame;
    PixelSize room;
    PixelSize window;
};

std::string fitName(const ::testing::TestParamInfo<FitCase>& tested) {
    auto text = [](PixelSize size) {
        return std::to_string(size.width) + "x" + std::to_string(size.height);
    };
    return text(tested.param.frame) + "_in_" + text(tested.param.room);
}

class BackendsWindowFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(BackendsWindowFit, KeepsTheAspectInsideTheRoom) {
    EXPECT_EQ(fitWindow(GetParam().frame, GetParam().room), GetParam().window);
}

INSTANTIATE_TEST_SUITE_P(Rooms, BackendsWindowFit,
                         ::testing::Values(
                             // A phone frame on common desktop screens is limited by the height.
                             FitCase{{640, 1136}, {1280, 1024}, {576, 1024}},
                             FitCase{{640, 1136}, {1920, 1050}, {591, 1050}},
                             // A room big enough leaves the frame at its own size, never larger.
                             FitCase{{640, 1136}, {2560, 1400}, {640, 1136}},
                             FitCase{{640, 1136}, {640, 1136}, {640, 1136}},
                             // A narrow room limits by the width.
                             FitCase{{640, 1136}, {320, 2000}, {320, 568}},
                             FitCase{{1136, 640}, {1000, 1000}, {1000, 563}},
                             // A display that reports no room leaves the frame as it is.
                             FitCase{{640, 1136}, {0, 0}, {640, 1136}}),
                         fitName);

}  // namespace
}  // namespace lumi
