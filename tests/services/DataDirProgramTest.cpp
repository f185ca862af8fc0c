// The game started from outside on a data folder it cannot use, or on a
// settings file it must not read, as a user might start it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <vector>

#include <algorithm>
#include <filesystem>
#include <string>

#include "testing/TempFolder.h"
#include "tests/harness/DumpedTree.h"
#include "tests/harness/RunProgram.h"

namespace lumidrift {
namespace {

using lumidrift::testing::runProgram;

// Counts line ends, so a last line without its newline is not counted.
long lineCount(const std::string& text) {
    return std::count(text.begin(), text.end(), '\n');
}

TEST(ServicesDataDirProgram, AnUnusableDataFolderExitsWithCodeOneAndOneLine) {
    TempFolder folder;
    writeFile(folder.path() / "taken", "mine");
    // The link's target is never made. The check for it at the end shows that the program does not
    // create a folder through the link either.
    std::filesystem::create_symlink("gone", folder.path() / "dangling");
    struct Case {
        std::filesystem::path dataDir;
        const char* reason;
    };
    // The second path lies below a plain file, so no folder can be created there; the third is a
    // link whose target the message has to name.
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
        // Only the start is compared, because the system's own error text can follow a reason such
        // as "cannot create it". The line count above still holds the whole message to one line.
        EXPECT_TRUE(result.err.starts_with(expected)) << result.err;
    }
    EXPECT_EQ(readFile(folder.path() / "taken"), "mine");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "gone"));
}

TEST(ServicesDataDirProgram, ASettingsFileThatIsAPipeNeitherHoldsStartUpNorIsReplaced) {
    TempFolder folder;
    std::filesystem::path dataDir = folder.path() / "data";
    std::filesystem::create_directory(dataDir);
    // Opening a pipe for reading normally waits until someone opens it for writing, and nobody
    // does here, so a plain open of the settings file would hang the program before its first
    // frame.
    ASSERT_EQ(::mkfifo((dataDir / "settings.json").c_str(), 0600), 0);

    auto result =
        runProgram(LUMIDRIFT_PROGRAM,
                   {"--headless", "--frames", "30", "--data-dir", dataDir.string()}, folder.path());
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.err.find("settings file " + (dataDir / "settings.json").string() +
                              ": it is not a regular file"),
              std::string::npos)
        << result.err;
    // Looks at the path itself and follows no link. A save that put a new file in place of the
    // pipe would show up here.
    EXPECT_TRUE(
        std::filesystem::is_fifo(std::filesystem::symlink_status(dataDir / "settings.json")));
}

// A store that cannot save says so on the screen the player sees, once, and
// the notice goes with its "OK" (here Esc, the key that answers it once the
// level has begun).
TEST(ServicesDataDirProgram, ProgressThatCannotBeSavedIsToldOnScreenOnce) {
    TempFolder folder;
    std::filesystem::path dataDir = folder.path() / "data";
    // A folder under the settings file's name makes the file unreadable for any user, root
    // included, which a mode without read permission would not do.
    std::filesystem::create_directories(dataDir / "settings.json");
    // The first dump is taken with the notice still open, the key answers it a second later, and
    // the second dump shows the screen after that. The names are relative to the folder the
    // program runs in.
    writeFile(folder.path() / "s.txt",
              "1.0 dump first.json\n2.0 key escape\n3.0 dump after.json\n");
    auto result = runProgram(
        LUMIDRIFT_PROGRAM,
        {"--headless", "--data-dir", dataDir.string(), "--start-level", "1:1", "--script", "s.txt"},
        folder.path());
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string notice =
        "Your progress can't be saved: the settings file can't be read (it is not a regular file).";
    nlohmann::json first = testing::readDump(folder.path() / "first.json");
    EXPECT_NE(testing::findWith(first, "text", notice), nullptr) << first.dump(1);
    nlohmann::json after = testing::readDump(folder.path() / "after.json");
    // Shows that the level's screen was really dumped, so that the missing notice below cannot
    // come from an empty tree.
    EXPECT_NE(testing::findNamed(after, "text_level"), nullptr);
    EXPECT_EQ(testing::findWith(after, "text", notice), nullptr);
}

// Until another process holds the folder's lock; false after ten seconds.
bool waitUntilLocked(const std::filesystem::path& lockFile) {
    // 10'000 tries with a pause of one millisecond make the ten seconds, a little more with the
    // time the calls take.
    for (int tries = 0; tries < 10'000; ++tries) {
        int fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
        // A lock taken through another open of the file conflicts with this one, so a refused try
        // means that another process has it. EWOULDBLOCK tells that apart from other errors. A
        // file that is not there yet gives fd -1 and counts as not held, and a try that succeeds
        // is undone by the close.
        bool held = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        if (fd >= 0) {
            ::close(fd);
        }
        if (held) {
            return true;
        }
        ::usleep(1000);
    }
    return false;
}

// A game started in the background, killed at the latest when this goes.
class RunningGame {
  public:
    // The fork happens in the initializer, so parent and child both enter the body: the parent
    // sees the child's pid and skips it, the child sees 0 and becomes the game.
    explicit RunningGame(std::vector<std::string> command) : pid_(::fork()) {
        if (pid_ == 0) {
            std::freopen("/dev/null", "w", stderr);
            // The pointers lead into the strings of command, which therefore must stay alive and
            // unchanged until execv has read them. The list has to end with a null pointer.
            std::vector<char*> argv;
            for (std::string& word : command) {
                argv.push_back(word.data());
            }
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
    }
    ~RunningGame() { kill(); }
    // Two copies would own the same pid, and the second to go would signal a process already
    // reaped.
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    void kill() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            // Makes a second call do nothing, as when the destructor follows an explicit kill.
            // After the wait the system may give the old pid to another process.
            pid_ = -1;
        }
    }

  private:
    pid_t pid_;
};

TEST(ServicesDataDirProgram, ASecondGameOnTheSameFolderSaysSoAndExitsUntilTheFirstHasGone) {
    TempFolder folder;
    std::filesystem::path dataDir = folder.path() / "data";
    std::filesystem::create_directory(dataDir);
    // Played today already: the first game has nothing to save, the second
    // a new day's bonus.
    const std::string settingsBefore =
        R"({"first_open": true, "num_of_undo": 2, "saved_year": 126, "saved_mon": 11, )"
        R"("saved_day": 26, "sound_on": true, "swipe_to_undo": true})";
    writeFile(dataDir / "settings.json", settingsBefore);
    // The day given here is the stored one: saved_year 126 counts from 1900 and saved_mon 11 from
    // zero, so with saved_day 26 they mean 2026-12-26. The huge frame count keeps the game running
    // until it is killed.
    std::vector<std::string> firstGame = {LUMIDRIFT_PROGRAM, "--headless",    "--frames",
                                          "100000000",       "--today",       "2026-12-26",
                                          "--data-dir",      dataDir.string()};
    RunningGame first(firstGame);
    // The game starts in its own time. Without this wait the second game could reach the lock
    // first and the refusal below would not come.
    ASSERT_TRUE(waitUntilLocked(dataDir / "lumidrift.lock"));

    // The same arguments serve both runs, so the presence of the first game is the only thing that
    // differs between refusal and success.
    std::vector<std::string> secondGame = {
        "--headless", "--frames", "30", "--today", "2027-01-01", "--data-dir", dataDir.string()};
    auto refused = runProgram(LUMIDRIFT_PROGRAM, secondGame, folder.path());
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err, "lumidrift: cannot use the data folder " + dataDir.string() +
                               ": another Lumidrift is playing on it\n");
    // The refused game had a bonus to save, so an unchanged file shows that it stopped before
    // writing.
    EXPECT_EQ(readFile(dataDir / "settings.json"), settingsBefore);

    // Killed, the first game leaves no lock behind.
    first.kill();
    auto after = runProgram(LUMIDRIFT_PROGRAM, secondGame, folder.path());
    EXPECT_EQ(after.exitCode, 0) << after.err;
    EXPECT_NE(readFile(dataDir / "settings.json"), settingsBefore) << "the second game saved";
}

TEST(ServicesDataDirProgram, ALockFileThatIsNoFileOfOursIsRefusedWithItsReason) {
    TempFolder folder;
    std::filesystem::path dataDir = folder.path() / "data";
    std::filesystem::create_directory(dataDir);
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* reason;
    };
    const Case cases[] = {
        {"a folder", [](const auto& lock) { std::filesystem::create_directory(lock); },
         "cannot open lumidrift.lock in it: Is a directory"},
        {"a pipe", [](const auto& lock) { ::mkfifo(lock.c_str(), 0600); },
         "lumidrift.lock in it is not a regular file"},
        {"a link", [](const auto& lock) { std::filesystem::create_symlink("elsewhere", lock); },
         "cannot open lumidrift.lock in it: Too many levels of symbolic links"},
    };
    // "Too many levels of symbolic links" is the system's text for a link met by an open that
    // refuses to follow links. The check for elsewhere confirms that no file was created through
    // it.
    for (const Case& c : cases) {
        std::filesystem::path lock = dataDir / "lumidrift.lock";
        c.make(lock);
        auto result = runProgram(LUMIDRIFT_PROGRAM,
                                 {"--headless", "--frames", "1", "--data-dir", dataDir.string()},
                                 folder.path());
        EXPECT_EQ(result.exitCode, 1) << c.name;
        EXPECT_EQ(result.err, "lumidrift: cannot use the data folder " + dataDir.string() + ": " +
                                  c.reason + "\n");
        EXPECT_FALSE(std::filesystem::exists(dataDir / "elsewhere")) << c.name;
        // The cases share one path, so each object has to go before the next is made. This removes
        // the empty folder, the pipe and the link itself alike.
        std::filesystem::remove(lock);
    }
}

}  // namespace
}  // namespace lumidrift
