/*
 * Logs screens through the desktop analytics into a temporary folder and reads back the text left
 * in analytics.jsonl: one JSON object per screen, stamped by an injected clock. The data folder is
 * not made in advance, so a test can fill it with older lines or block it first. The last test
 * checks the social login's log line.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "backends/desktop/DesktopAnalytics.h"
#include "backends/desktop/DesktopSocialLogin.h"
#include "testing/TempFolder.h"

namespace {

using lumi::DataDir;
using lumi::DesktopAnalytics;

// Getline drops the newlines and adds no empty entry after a final one, so the result cannot show
// whether the last line was closed; that needs a look at the raw text.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

class PluginsDesktopAnalytics : public ::testing::Test {
  protected:
    std::string file() const { return readFile(dataDir.file("analytics.jsonl")); }

    // Order matters: members are built from top to bottom, and dataDir needs folder's path as
    // analytics needs dataDir.
    TempFolder folder;
    DataDir dataDir{folder.path() / "data"};
    // The clock stands still at 1800000000 seconds after the epoch, 20833 days and 8 hours, which
    // is the 2027-01-15T08:00:00Z of the expected lines.
    DesktopAnalytics analytics{dataDir,
                               [] { return std::chrono::system_clock::from_time_t(1800000000); }};
};

TEST_F(PluginsDesktopAnalytics, EachScreenIsOneJsonLineWithItsUtcTime) {
    analytics.logScreen("Main Scene");
    analytics.logScreen("Écran \"2\"");

    std::vector<std::string> lines = linesOf(file());
    ASSERT_EQ(lines.size(), 2u) << file();
    EXPECT_EQ(nlohmann::json::parse(lines[0]),
              (nlohmann::json{{"time", "2027-01-15T08:00:00Z"}, {"screen", "Main Scene"}}));
    EXPECT_EQ(nlohmann::json::parse(lines[1]).at("screen"), "Écran \"2\"");
    EXPECT_EQ(file().back(), '\n');
}

TEST_F(PluginsDesktopAnalytics, LinesAreAddedAfterEarlierRunsAndAfterALineTornByACrash) {
    std::filesystem::create_directories(dataDir.root());
    writeFile(dataDir.file("analytics.jsonl"),
              "{\"screen\":\"Main Scene\",\"time\":\"2026-01-01T00:00:00Z\"}\n{\"scr");
    analytics.logScreen("Main Scene");

    std::vector<std::string> lines = linesOf(file());
    ASSERT_EQ(lines.size(), 3u) << file();
    EXPECT_EQ(nlohmann::json::parse(lines[0]).at("time"), "2026-01-01T00:00:00Z");
    EXPECT_EQ(lines[1], "{\"scr");
    EXPECT_EQ(nlohmann::json::parse(lines[2]).at("time"), "2027-01-15T08:00:00Z");
}

TEST_F(PluginsDesktopAnalytics, AFolderThatCannotBeMadeIsReportedOnceWithoutCrashing) {
    writeFile(folder.path() / "data", "a file where the folder should be");
    testing::internal::CaptureStderr();
    analytics.logScreen("Main Scene");
    analytics.logScreen("Main Scene");
    std::string errors = testing::internal::GetCapturedStderr();
    std::string message = "analytics not saved";
    ASSERT_NE(errors.find(message), std::string::npos) << errors;
    // First and last match at one position means the message was printed once for two calls.
    EXPECT_EQ(errors.find(message), errors.rfind(message)) << errors;
}

TEST(PluginsDesktopSocialLogin, BringingItUpIsLogged) {
    lumi::DesktopSocialLogin login;
    testing::internal::CaptureStderr();
    login.init();
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("social login: ready"), std::string::npos) << log;
}

}  // namespace
