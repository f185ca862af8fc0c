/*
 * Writes log lines and compares the exact text that reaches stderr, a mirror file or a sink. The
 * mirror and the sink stay set after a test returns, so tests that set them clear them again, or
 * later tests would log to the wrong place. The sink replaces stderr, while the mirror receives
 * lines in either case.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/services/Log.h"
#include "testing/TempFolder.h"

namespace {

TEST(ServicesLog, FormatsOnePrefixedLinePerCall) {
    testing::internal::CaptureStderr();
    lumi::log("adViewDidReceiveAd %s", "reward_popup");
    // A newline already in the format is not doubled, though an empty message still gets its own
    // line.
    lumi::log("undo %d of %d\n", 3, 5);
    lumi::log("%s", "");
    // The percent sign arrives as an argument and must not be read as a format again.
    lumi::log("%s", "100% sure");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[lumidrift] adViewDidReceiveAd reward_popup\n"
              "[lumidrift] undo 3 of 5\n"
              "[lumidrift] \n"
              "[lumidrift] 100% sure\n");
}

TEST(ServicesLog, LongLinesAreNotCutShort) {
    std::string text(10000, 'x');
    testing::internal::CaptureStderr();
    lumi::log("%s", text.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[lumidrift] " + text + "\n");
}

TEST(ServicesLog, AMirrorFileGetsTheSameLinesUntilItIsStopped) {
    TempFolder folder;
    std::filesystem::path file = folder.path() / "debug.log";
    testing::internal::CaptureStderr();
    lumi::setLogFile(file);
    lumi::log("first %d", 1);
    // Naming the same file again continues it: the first line is still there at the end.
    lumi::setLogFile(file);
    lumi::log("second");
    lumi::setLogFile({});
    lumi::log("not mirrored");
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(readFile(file), "[lumidrift] first 1\n[lumidrift] second\n");
}

TEST(ServicesLog, AMirrorThatCannotBeOpenedIsReportedAndLoggingGoesOn) {
    TempFolder folder;
    testing::internal::CaptureStderr();
    lumi::setLogFile(folder.path() / "missing" / "debug.log");
    lumi::log("still here");
    std::string errors = testing::internal::GetCapturedStderr();
    lumi::setLogFile({});
    EXPECT_NE(errors.find("cannot open the log file"), std::string::npos) << errors;
    EXPECT_NE(errors.find("[lumidrift] still here\n"), std::string::npos) << errors;
}

// A function-local static, since the plain function sink has no captures to reach a test's own
// variables; it outlives a test, so it is cleared before use.
std::vector<std::pair<lumi::LogLevel, std::string>>& sunk() {
    static std::vector<std::pair<lumi::LogLevel, std::string>> lines;
    return lines;
}

void sink(lumi::LogLevel level, const std::string& line) {
    sunk().emplace_back(level, line);
}

// A browser's console shows information and problems apart: the sink gets
// each line with its level instead of stderr, and the mirror still gets it.
TEST(ServicesLog, ASinkTakesEachLineWithItsLevelInPlaceOfStderr) {
    TempFolder folder;
    std::filesystem::path file = folder.path() / "debug.log";
    sunk().clear();
    testing::internal::CaptureStderr();
    lumi::setLogFile(file);
    lumi::setLogSink(sink);
    lumi::log("ready %d", 1);
    lumi::warn("cannot save: %s", "disk full");
    lumi::setLogSink(nullptr);
    // With the sink gone, lines go to stderr again while the mirror stays open, so the file ends
    // up with three lines and the sink with two.
    lumi::warn("on stderr again");
    lumi::setLogFile({});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[lumidrift] on stderr again\n");
    using Line = std::pair<lumi::LogLevel, std::string>;
    EXPECT_EQ(sunk(), (std::vector<Line>{
                          {lumi::LogLevel::Info, "[lumidrift] ready 1\n"},
                          {lumi::LogLevel::Problem, "[lumidrift] cannot save: disk full\n"}}));
    EXPECT_EQ(
        readFile(file),
        "[lumidrift] ready 1\n[lumidrift] cannot save: disk full\n[lumidrift] on stderr again\n");
}

}  // namespace
