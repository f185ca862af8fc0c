/*
 * Checks where the game's files may live: how device paths under shared storage map into the data
 * folder, which default folder the environment gives, and why a folder is refused. Mapping and
 * defaults are tested on made-up paths and variables without touching the disk. The other tests
 * work in a temporary folder, and the one about write permission runs in a child process that
 * gives up root's powers first.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/DataDir.h"
#include "testing/TempFolder.h"
#include "tests/services/ChildRun.h"

namespace {

using lumi::DataDir;

struct SharedPath {
    std::string device;
    std::optional<std::string> underRoot;  // nothing: refused
};

TEST(ServicesDataDir, MapsSharedStorageIntoTheFolderAndRefusesEveryWayOut) {
    DataDir dataDir("/data/lumi");
    // The path must begin with the whole component /sdcard, and a component that is exactly ".."
    // is refused even where it would stay inside, as in /sdcard/a/../b. Names that merely contain
    // dots pass, a backslash is an ordinary character, and empty or "." components drop out. The
    // two strings with a zero byte give their length, 15 and 10, because a literal alone would end
    // at that byte.
    const std::vector<SharedPath> paths = {
        {"/sdcard/screenshot.png", "sdcard/screenshot.png"},
        {"/sdcard/pictures/board.png", "sdcard/pictures/board.png"},
        {"/sdcard//screenshot.png", "sdcard/screenshot.png"},
        {"/sdcard/./screenshot.png", "sdcard/screenshot.png"},
        {"/sdcard/", "sdcard"},
        {"/sdcard", "sdcard"},
        {"/sdcard/..hidden", "sdcard/..hidden"},
        {"/sdcard/a..b/c...", "sdcard/a..b/c..."},
        {"/sdcard/a\\..\\b", "sdcard/a\\..\\b"},
        {"/sdcard/../../etc/x", std::nullopt},
        {"/sdcard/..", std::nullopt},
        {"/sdcard/a/../b", std::nullopt},
        {"/sdcard/a/..", std::nullopt},
        {"/sdcard/./../x", std::nullopt},
        {"/sdcard//..//x", std::nullopt},
        {std::string("/sdcard/a\0/../b", 15), std::nullopt},
        {std::string("/sdcard/x\0", 10), std::nullopt},
        {"/sdcardx/screenshot.png", std::nullopt},
        {"/sdcard..", std::nullopt},
        {"sdcard/screenshot.png", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"/", std::nullopt},
        {"", std::nullopt},
        {"../screenshot.png", std::nullopt},
    };
    for (const SharedPath& path : paths) {
        SCOPED_TRACE(path.device);
        std::optional<std::filesystem::path> mapped = dataDir.mapSharedStorage(path.device);
        if (!path.underRoot) {
            // The message is built only when the check fails, and in that case mapped does hold a
            // path to print.
            EXPECT_FALSE(mapped.has_value()) << *mapped;
            continue;
        }
        // Stops the test here, since the next line reads the value.
        ASSERT_TRUE(mapped.has_value());
        EXPECT_EQ(*mapped, dataDir.root() / *path.underRoot);
    }
}

struct EnvironmentCase {
    const char* name;
    std::map<std::string, std::string> variables;
    std::filesystem::path expected;
};

TEST(ServicesDataDir, DefaultFolderFollowsTheXdgRules) {
    // An XDG_DATA_HOME that is empty or relative counts as not set, as the XDG rules ask, and the
    // folder below HOME is taken instead.
    const std::vector<EnvironmentCase> cases = {
        {"xdg set", {{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/u"}}, "/x/data/lumidrift"},
        {"xdg empty",
         {{"XDG_DATA_HOME", ""}, {"HOME", "/home/u"}},
         "/home/u/.local/share/lumidrift"},
        {"xdg relative",
         {{"XDG_DATA_HOME", "data"}, {"HOME", "/home/u"}},
         "/home/u/.local/share/lumidrift"},
        {"home only", {{"HOME", "/home/u"}}, "/home/u/.local/share/lumidrift"},
    };
    for (const EnvironmentCase& test : cases) {
        SCOPED_TRACE(test.name);
        // Answers like getenv: null for a missing variable, which differs from one set to empty
        // text. The returned pointer leads into the case's map, which outlives the call.
        auto environment = [&test](const char* name) -> const char* {
            auto found = test.variables.find(name);
            return found == test.variables.end() ? nullptr : found->second.c_str();
        };
        EXPECT_EQ(DataDir::defaultRoot(environment), test.expected);
    }
}

TEST(ServicesDataDir, AGivenFolderIsMadeAbsoluteAndCreatedOnRequest) {
    TempFolder folder;
    std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    DataDir dataDir = DataDir::fromOption("nested/data");
    // Going back before the checks shows that the path was made absolute when the option was read.
    // A root kept relative would now point below the previous folder.
    std::filesystem::current_path(previous);

    EXPECT_EQ(dataDir.root(), folder.path() / "nested/data");
    EXPECT_EQ(dataDir.file("settings.json"), folder.path() / "nested/data/settings.json");
    EXPECT_FALSE(std::filesystem::exists(dataDir.root()));
    // The result is an error, so false means success. The call creates both missing levels, and
    // repeating it on a folder that exists is no error either.
    EXPECT_FALSE(dataDir.ensureExists());
    EXPECT_TRUE(std::filesystem::is_directory(dataDir.root()));
    EXPECT_FALSE(dataDir.ensureExists());
}

TEST(ServicesDataDir, CreatingTheFolderOverAFileReportsAnError) {
    TempFolder folder;
    writeFile(folder.path() / "taken", "");
    EXPECT_TRUE(DataDir(folder.path() / "taken").ensureExists());
}

TEST(ServicesDataDir, AnUnusableFolderIsRefusedWithItsReason) {
    TempFolder folder;
    writeFile(folder.path() / "taken", "");
    std::filesystem::create_symlink(folder.path() / "gone", folder.path() / "dangling");
    std::string dangling = (folder.path() / "dangling").string();
    std::string gone = (folder.path() / "gone").string();
    struct Case {
        std::filesystem::path root;
        std::string reason;
    };
    // /dev/null exists but is neither file nor folder, so it gets a wording of its own. In the
    // last case the broken link is a parent of the folder asked for, and the reason names the link
    // rather than that folder.
    const Case cases[] = {
        {folder.path() / "taken", "it is a file, not a folder"},
        {folder.path() / "taken" / "data", "cannot create it: Not a directory"},
        {"/dev/null", "it is not a folder"},
        {dangling, "it is a link to " + gone + ", which does not exist"},
        {folder.path() / "dangling" / "data",
         dangling + " is a link to " + gone + ", which does not exist"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DataDir(c.root).makeUsable(), c.reason) << c.root;
    }
    EXPECT_FALSE(std::filesystem::exists(gone));
    EXPECT_EQ(readFile(folder.path() / "taken"), "");
}

TEST(ServicesDataDir, AFolderMadeOnRequestIsUsable) {
    TempFolder folder;
    EXPECT_EQ(DataDir(folder.path() / "new" / "data").makeUsable(), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "new" / "data"));
}

TEST(ServicesDataDir, AFolderTheGameCannotWriteInIsRefused) {
    TempFolder folder;
    std::filesystem::path root = folder.path() / "data";
    std::filesystem::create_directory(root);
    // Leaves mode 0500: the folder can be listed and entered, but nothing can be created in it.
    std::filesystem::permissions(
        root, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    ChildRun run = runInChild(folder.path() / "errors.txt", [&root] {
        // The exit code is the only result that comes back, so 20 marks a failed set-up and 11 a
        // wrong answer from makeUsable.
        if (!becomeOrdinaryUser()) {
            return 20;
        }
        return DataDir(root).makeUsable() == "cannot write in it: Permission denied" ? 0 : 11;
    });
    EXPECT_EQ(run.exitCode, 0) << run.errors;
}

}  // namespace
