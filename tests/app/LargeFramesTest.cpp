// The real program on frames of every shape up to 16,384 pixels a side,
// headless, where SDL's software renderer draws.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "testing/TempFolder.h"
#include "tests/harness/DumpedTree.h"
#include "tests/harness/LayoutFrames.h"
#include "tests/harness/RunProgram.h"

namespace lumidrift::testing {
namespace {

struct FrameCase {
    const char* name;
    const char* frame;
};

class AppLargeFrames : public ::testing::TestWithParam<FrameCase> {};

// The title's background picture, scaled to such frames, is where SDL's
// software renderer would crash (8192 x 64, 4096 x 256, 16,384 x 128).
TEST_P(AppLargeFrames, DrawTheTitleAndALevel) {
    TempFolder scratch;
    const std::filesystem::path& folder = scratch.path();
    // The title's pictures have come in by then.
    std::ofstream(folder / "s.txt") << "0.3 screenshot title.png\n";
    for (const char* level : {"", "1:1"}) {
        std::vector<std::string> args{"--headless",     "--data-dir", "d", "--frame",
                                      GetParam().frame, "--frames",   "20"};
        if (*level != '\0') {
            args.insert(args.end(), {"--start-level", level});
        } else {
            args.insert(args.end(), {"--script", "s.txt"});
        }
        ProgramResult run = runProgram(LUMIDRIFT_PROGRAM, args, folder);
        EXPECT_EQ(run.exitCode, 0) << GetParam().frame << " " << level << ": " << run.err;
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "title.png"));
}

INSTANTIATE_TEST_SUITE_P(
    Frames, AppLargeFrames,
    ::testing::Values(FrameCase{"Smallest", "64x64"}, FrameCase{"WideAndLow", "8192x64"},
                      FrameCase{"WiderAndLow", "4096x256"}, FrameCase{"Widest", "16384x128"},
                      FrameCase{"WidestAndLowest", "16384x64"}, FrameCase{"Tallest", "64x16384"},
                      FrameCase{"TallAndNarrow", "256x4096"},
                      FrameCase{"TallestAndWide", "1024x16384"}, FrameCase{"Square", "2048x2048"}),
    [](const ::testing::TestParamInfo<FrameCase>& param) { return std::string(param.param.name); });

// The title's bonus taken and the categories opened on a frame given by
// --frame, the taps aimed at design points through the frame's fit: the
// portrait frame of its height, centred, on one wider than 3:4.
nlohmann::json categoriesOn(lumi::Size frame) {
    float scale = frame.height / 1136;
    float left = (frame.width - 640 * scale) / 2;
    auto pixel = [&](float x, float y) {
        return std::to_string(left + x * scale) + " " + std::to_string(y * scale);
    };
    TempFolder scratch;
    const std::filesystem::path& folder = scratch.path();
    std::ofstream(folder / "s.txt") << "1.5 tap " << pixel(320, 710) << "\n2.5 tap "
                                    << pixel(320, 1022) << "\n4.5 dump tree.json\n4.6 quit\n";
    ProgramResult run = runProgram(LUMIDRIFT_PROGRAM,
                                   {"--headless", "--data-dir", "d", "--frame", frameName(frame),
                                    "--today", "2026-01-05", "--seed", "7", "--script", "s.txt"},
                                   folder);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return readDump(folder / "tree.json");
}

TEST(AppWideFrameOption, ShowsTheCategoriesOfAPortraitPhone) {
    nlohmann::json portrait = categoriesOn({640, 1136});
    ASSERT_NE(findNamed(portrait, "button_about"), nullptr);
    for (lumi::Size frame : {lumi::Size{1280, 720}, lumi::Size{1920, 1080}}) {
        SCOPED_TRACE(frameName(frame));
        nlohmann::json wide = categoriesOn(frame);
        std::vector<std::string> differences = sceneDifferences(portrait, wide);
        EXPECT_TRUE(differences.empty()) << ::testing::PrintToString(differences);
    }
}

}  // namespace
}  // namespace lumidrift::testing
