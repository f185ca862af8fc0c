/*
 * Checks the two ways of writing a file, replacing it whole and appending a line, by reading back
 * what is on disk. Both return an optional error, so a false result means success. The fixture at
 * the end installs a sync hook that reads the file when it runs, which shows how many writes
 * triggered it and what the file held then.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/DurableFile.h"
#include "testing/TempFolder.h"

namespace {

using lumi::appendLine;
using lumi::replaceFileDurably;

TEST(ServicesDurableFile, ReplacingGivesTheNewContentsAndNothingBeside) {
    TempFolder folder;
    std::filesystem::path file = folder.path() / "a.json";
    EXPECT_FALSE(replaceFileDurably(file, "one"));
    EXPECT_FALSE(replaceFileDurably(file, "two"));
    EXPECT_EQ(readFile(file), "two");
    // One entry means no temporary file was left beside the target.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(ServicesDurableFile, ReplacingInAMissingFolderFailsWithAMessageNamingTheFile) {
    TempFolder folder;
    auto error = replaceFileDurably(folder.path() / "missing" / "a.json", "x");
    ASSERT_TRUE(error);
    EXPECT_NE(error->message().find("a.json"), std::string::npos) << error->message();
}

TEST(ServicesDurableFile, AppendedLinesFollowEachOther) {
    TempFolder folder;
    std::filesystem::path file = folder.path() / "lines.jsonl";
    EXPECT_FALSE(appendLine(file, "first"));
    EXPECT_FALSE(appendLine(file, "second"));
    EXPECT_EQ(readFile(file), "first\nsecond\n");
}

TEST(ServicesDurableFile, ALineTornByACrashIsClosedBeforeTheNextOne) {
    TempFolder folder;
    std::filesystem::path file = folder.path() / "lines.jsonl";
    writeFile(file, "first\nsec");
    EXPECT_FALSE(appendLine(file, "third"));
    EXPECT_EQ(readFile(file), "first\nsec\nthird\n");
}

}  // namespace

// The browser's copy to lasting storage must see every write whole, and only
// writes that happened: a failed one has nothing new to copy.
class ServicesDurableFileSync : public ::testing::Test {
  protected:
    // The hook is global and holds this, so TearDown must clear it before the fixture is gone.
    void SetUp() override {
        lumi::setStorageSync([this] { seen_.push_back(readFile(file_)); });
    }
    void TearDown() override { lumi::setStorageSync({}); }

    TempFolder folder_;
    std::filesystem::path file_ = folder_.path() / "settings.json";
    std::vector<std::string> seen_;
};

TEST_F(ServicesDurableFileSync, RunsAfterEachWriteThatSucceededWithTheFileWhole) {
    EXPECT_FALSE(replaceFileDurably(file_, "{}"));
    EXPECT_FALSE(appendLine(file_, "line"));
    EXPECT_TRUE(replaceFileDurably(folder_.path() / "missing" / "a.json", "x"));
    EXPECT_TRUE(appendLine(folder_.path() / "missing" / "b.jsonl", "x"));
    // Two entries for four calls: the failed ones add none. The append first closes the unfinished
    // {} with a newline, which is why line starts on its own.
    EXPECT_EQ(seen_, (std::vector<std::string>{"{}", "{}\nline\n"}));
}
