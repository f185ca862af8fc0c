// The real program on frames of every shape up to 16,384 pixels a side,
// headless, where SDL's software renderer draws.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "testing/TempFolder.h"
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

}  // namespace
}  // namespace lumidrift::testing
