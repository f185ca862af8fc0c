// The game started from outside on a data folder it cannot use, or on a
// settings file it must not read, as a user might start it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "testing/TempFolder.h"
#include "tests/harness/RunProgram.h"

namespace lumidrift {
namespace {

using lumidrift::testing::runProgram;

long lineCount(const std::string& text) {
    return std::count(text.begin(), text.end(), '\n');
}

TEST(ServicesDataDirProgram, AnUnusableDataFolderExitsWithCodeOneAndOneLine) {
    TempFolder folder;
    writeFile(folder.path() / "taken", "mine");
    std::filesystem::create_symlink("gone", folder.path() / "dangling");
    struct Case {
        std::filesystem::path dataDir;
        const char* reason;
    };
    const Case cases[] = {
        {folder.path() / "taken", "it is a file, not a folder"},
        {folder.path() / "taken" / "data", "cannot create it"},
        {folder.path() / "dangling", "it is a link to gone, which does not exist"},
    };
    for (const Case& c : cases) {
        auto result = runProgram(LUMIDRIFT_PROGRAM,
                                 {"--headless", "--frames", "1", "--data-dir", c.dataDir.string()},
                                 folder.path());
        EXPECT_EQ(result.exitCode, 1) << c.dataDir;
        EXPECT_EQ(lineCount(result.err), 1) << result.err;
        std::string expected =
            "lumidrift: cannot use the data folder " + c.dataDir.string() + ": " + c.reason;
        EXPECT_TRUE(result.err.starts_with(expected)) << result.err;
    }
    EXPECT_EQ(readFile(folder.path() / "taken"), "mine");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "gone"));
}

TEST(ServicesDataDirProgram, ASettingsFileThatIsAPipeNeitherHoldsStartUpNorIsReplaced) {
    TempFolder folder;
    std::filesystem::path dataDir = folder.path() / "data";
    std::filesystem::create_directory(dataDir);
    ASSERT_EQ(::mkfifo((dataDir / "settings.json").c_str(), 0600), 0);

    auto result =
        runProgram(LUMIDRIFT_PROGRAM,
                   {"--headless", "--frames", "30", "--data-dir", dataDir.string()}, folder.path());
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.err.find("settings file " + (dataDir / "settings.json").string() +
                              ": it is not a regular file"),
              std::string::npos)
        << result.err;
    EXPECT_TRUE(
        std::filesystem::is_fifo(std::filesystem::symlink_status(dataDir / "settings.json")));
}

}  // namespace
}  // namespace lumidrift
