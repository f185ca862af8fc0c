#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdio>
#include <functional>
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
// checks that the game's own view stays right meanwhile: 0 when it does. The
// short ones are on disk before the long ones are written.
int writeAndReadBack(const DataDir& dataDir) {
    SettingsStore store(dataDir);
    if (store.getIntegerForKey("num_of_undo") != 5) {
        return 10;
    }
    const std::string longKeys[] = {std::string(4000, 'k'), std::string(4000, 'j')};
    store.setIntegerForKey("num_of_undo", 6);
    store.setIntegerForKey("num_of_undo", 7);
    store.waitForSaves();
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
        store.waitForSaves();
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

// What the player is told: once, with the reason, however many writes fail;
// and the store goes on trying, so that a disk with room again saves.
struct ToldFailure {
    const char* name;
    std::function<void(const DataDir&)> spoil;
    std::function<bool()> limit;  // in the child, before the store is made
    const char* reason;
    bool savedOnceRoomIsBack;
};

void PrintTo(const ToldFailure& failure, std::ostream* out) {
    *out << failure.name;
}

bool fileSizeLimit(rlim_t bytes) {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{bytes, RLIM_INFINITY};
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

const ToldFailure toldFailures[] = {
    {"FullDisk", [](const DataDir&) {}, [] { return fileSizeLimit(4096); }, "file too large", true},
    {"Unreadable",
     [](const DataDir& dataDir) {
         std::filesystem::remove(dataDir.file("settings.json"));
         std::filesystem::create_directory(dataDir.file("settings.json"));
     },
     [] { return true; }, "the settings file can't be read (it is not a regular file)", false},
    {"Oversized",
     [](const DataDir& dataDir) {
         std::filesystem::resize_file(dataDir.file("settings.json"),
                                      (std::uintmax_t{64} << 20) + 1);
     },
     [] { return true; }, "the settings file can't be read (it is larger than 64 MB)", false},
};

class ServicesSettingsToldFailure : public ServicesSettingsWriteFailure,
                                    public ::testing::WithParamInterface<ToldFailure> {};

TEST_P(ServicesSettingsToldFailure, IsToldOnceWithItsReasonAndSavingGoesOn) {
    GetParam().spoil(dataDir);
    ChildRun run = runInChild(folder.path() / "errors.txt", [this] {
        if (!GetParam().limit()) {
            return 20;
        }
        SettingsStore store(dataDir);
        store.setSaveFailureListener(
            [](const std::string& reason) { std::fprintf(stderr, "told: %s\n", reason.c_str()); });
        // Longer than the disk's room, which the log lines fit in.
        store.setBoolForKey(std::string(5000, 'k'), true);
        store.setIntegerForKey("num_of_undo", 7);
        store.waitForSaves();
        if (!fileSizeLimit(RLIM_INFINITY)) {
            return 21;
        }
        store.setIntegerForKey("num_of_undo", 8);
        return 0;
    });

    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(count(run.errors, "told: "), 1u) << run.errors;
    EXPECT_NE(run.errors.find(std::string("told: ") + GetParam().reason + "\n"), std::string::npos)
        << run.errors;
    if (GetParam().savedOnceRoomIsBack) {
        EXPECT_NE(readFile(dataDir.file("settings.json")).find("\"num_of_undo\": 8"),
                  std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Services, ServicesSettingsToldFailure, ::testing::ValuesIn(toldFailures),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
