#include <gtest/gtest.h>

#include <string>

#include "backends/window/WindowFit.h"

namespace lumi {

// Found by GoogleTest beside the type, so it lives outside the unnamed namespace.
static void PrintTo(PixelRect rect, std::ostream* out) {
    *out << rect.width << "x" << rect.height << " at " << rect.x << "," << rect.y;
}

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

struct PlaceCase {
    const char* name;
    PixelSize frame;
    PixelRect usable;
    WindowBorders borders;
    PixelRect window;
};

void PrintTo(const PlaceCase& placed, std::ostream* out) {
    *out << placed.name;
}

class BackendsWindowPlace : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(BackendsWindowPlace, FitsTheWindowAndItsBordersIntoTheUsableArea) {
    EXPECT_EQ(placeWindow(GetParam().frame, GetParam().usable, GetParam().borders),
              GetParam().window);
}

INSTANTIATE_TEST_SUITE_P(
    Displays, BackendsWindowPlace,
    ::testing::Values(
        // A tall frame under a 20 px title bar and a 5 px bottom edge: the
        // window is 25 px shorter than the screen, and sits below the title bar.
        PlaceCase{
            "TitleBar", {1080, 2400}, {0, 0, 1280, 1280}, {20, 1, 5, 1}, {358, 20, 564, 1255}},
        // Without a window manager there are no borders: the whole height.
        PlaceCase{"NoBorders", {1080, 2400}, {0, 0, 1280, 1280}, {}, {352, 0, 576, 1280}},
        // A panel above the usable area and a second display to the right.
        PlaceCase{"PanelAndOffset",
                  {640, 1136},
                  {1920, 40, 1280, 1000},
                  {30, 2, 2, 2},
                  {2287, 70, 545, 968}},
        // A frame that fits keeps its own size, centred.
        PlaceCase{
            "RoomToSpare", {640, 1136}, {0, 0, 2560, 1440}, {30, 2, 2, 2}, {960, 166, 640, 1136}}),
    [](const ::testing::TestParamInfo<PlaceCase>& tested) { return tested.param.name; });

}  // namespace
}  // namespace lumi
