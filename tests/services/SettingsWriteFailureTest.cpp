#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <string>

#include "platform/services/SettingsStore.h"
#include "testing/TempFolder.h"
#include "tests/services/ChildRun.h"

// Saving can fail under the game's feet: a read-only data folder, a full
// disk. The store must neither crash nor lose the file it had, and it says so
// once rather than at every write. Each case runs in a child process, so the
// limits it sets up (a smaller file size, another user) end with it.

namespace {

using lumi::DataDir;
using lumi::SettingsStore;

std::size_t count(const std::string& text, const std::string& word) {
    std::size_t found = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        ++found;
    }
    return found;
}

// Writes changes of which at least the two long keys fail the same way, and
// checks that the game's own view stays right meanwhile: 0 when it does.
int writeAndReadBack(const DataDir& dataDir) {
    SettingsStore store(dataDir);
    if (store.getIntegerForKey("num_of_undo") != 5) {
        return 10;
    }
    const std::string longKeys[] = {std::string(4000, 'k'), std::string(4000, 'j')};
    store.setIntegerForKey("num_of_undo", 6);
    store.setIntegerForKey("num_of_undo", 7);
    store.setBoolForKey(longKeys[0], true);
    store.setBoolForKey(longKeys[1], true);
    bool kept = store.getIntegerForKey("num_of_undo") == 7 && store.getBoolForKey(longKeys[0]) &&
                store.getBoolForKey(longKeys[1]);
    return kept ? 0 : 11;
}

class ServicesSettingsWriteFailure : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(dataDir.root());
        writeFile(dataDir.file("settings.json"), oldFile);
    }

    void makeFolderReadOnly() {
        std::filesystem::permissions(dataDir.root(), std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::owner_exec);
    }

    TempFolder folder;
    DataDir dataDir{folder.path() / "data"};
    const std::string oldFile = "{\n  \"num_of_undo\": 5\n}\n";
};

TEST_F(ServicesSettingsWriteFailure, AReadOnlyFolderKeepsTheOldFileAndIsReportedOnce) {
    makeFolderReadOnly();
    ChildRun run = runInChild(folder.path() / "errors.txt", [this] {
        return becomeOrdinaryUser() ? writeAndReadBack(dataDir) : 20;
    });

    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(readFile(dataDir.file("settings.json")), oldFile);
    EXPECT_EQ(count(run.errors, "settings not saved"), 1u) << run.errors;
}

TEST_F(ServicesSettingsWriteFailure, ADamagedFileThatCannotBeMovedAsideIsNeverSavedOver) {
    writeFile(dataDir.file("settings.json"), "{\"num_of_undo\": 5");
    makeFolderReadOnly();
    ChildRun run = runInChild(folder.path() / "errors.txt", [this] {
        if (!becomeOrdinaryUser()) {
            return 20;
        }
        SettingsStore store(dataDir);
        store.setIntegerForKey("num_of_undo", 1);
        return store.getIntegerForKey("num_of_undo") == 1 ? 0 : 11;
    });

    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(readFile(dataDir.file("settings.json")), "{\"num_of_undo\": 5");
    EXPECT_EQ(count(run.errors, "cannot be moved aside"), 1u) << run.errors;
    EXPECT_EQ(count(run.errors, "settings not saved:"), 0u) << "no save was even tried";
}

TEST_F(ServicesSettingsWriteFailure, AFullDiskKeepsTheLastSavedFileAndLeavesNoTemporaryFile) {
    // A file size limit makes the saves with a long key fail part-way, as a
    // full disk does; the short ones before them still fit.
    ChildRun run = runInChild(folder.path() / "errors.txt", [this] {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{64, 64};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            return 20;
        }
        return writeAndReadBack(dataDir);
    });

    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(readFile(dataDir.file("settings.json")), "{\n  \"num_of_undo\": 7\n}\n");
    EXPECT_EQ(count(run.errors, "settings not saved"), 1u) << run.errors;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir.root())) {
        EXPECT_EQ(entry.path().filename(), "settings.json");
    }
}

TEST_F(ServicesSettingsWriteFailure, AnUnreadableFileIsNeverSavedOver) {
    std::filesystem::remove(dataDir.file("settings.json"));
    std::filesystem::create_directories(dataDir.file("settings.json"));
    writeFile(dataDir.file("settings.json") / "inside", "kept");
    testing::internal::CaptureStderr();
    {
        SettingsStore store(dataDir);
        store.setIntegerForKey("num_of_undo", 1);
        EXPECT_EQ(store.getIntegerForKey("num_of_undo"), 1);
    }
    std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(readFile(dataDir.file("settings.json") / "inside"), "kept");
    EXPECT_NE(errors.find("cannot read settings file"), std::string::npos) << errors;
}

// A value kept in memory after a failed save is still to be written: setting
// it again, once the disk has room, must save it rather than count it as held.
TEST_F(ServicesSettingsWriteFailure, AValueAFailedSaveLeftUnwrittenIsSavedByTheSameWriteLater) {
    const std::string longKey(4000, 'k');
    ChildRun run = runInChild(folder.path() / "errors.txt", [this, &longKey] {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{64, RLIM_INFINITY};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            return 20;
        }
        SettingsStore store(dataDir);
        store.setBoolForKey(longKey, true);
        limit.rlim_cur = RLIM_INFINITY;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            return 21;
        }
        store.setBoolForKey(longKey, true);
        return 0;
    });

    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(count(run.errors, "settings not saved"), 1u) << run.errors;
    EXPECT_NE(readFile(dataDir.file("settings.json")).find(longKey), std::string::npos);
}

}  // namespace
