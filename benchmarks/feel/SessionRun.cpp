/*
 * Plays the session once in a child process and turns what it left behind into figures. The parent
 * forks, the child sets its environment and output and becomes the game, and the parent waits and
 * notes the time of exit. The saved settings and picture are then checked before the frame times
 * are read, so a run that went wrong ends in an exception and not in figures. The data folder is
 * new for each run, while the log and frame times use fixed names in a folder that the runs share.
 */
#include "benchmarks/feel/SessionRun.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "benchmarks/feel/Interruption.h"
#include "data/SettingsKeys.h"
#include "platform/app/FrameTimes.h"
#include "testing/TempFolder.h"

namespace lumidrift::feel {
namespace {

// The shim goes after whatever is preloaded already (a sanitized build
// preloads the GL driver).
void preloadNoSync() {
    std::string preload = LUMIDRIFT_NOSYNC;
    // An empty LD_PRELOAD counts as unset, which avoids a list with a blank first entry.
    if (const char* before = std::getenv("LD_PRELOAD"); before != nullptr && *before != '\0') {
        preload = std::string(before) + ":" + preload;
    }
    setenv("LD_PRELOAD", preload.c_str(), 1);
}

// Runs in the forked child and does not return: either the game replaces the process or it exits
// with 126 (output could not be set up) or 127 (the game could not be started). The parent reports
// these as the game's exit status.
[[noreturn]] void execGame(const std::vector<std::string>& arguments,
                           const std::filesystem::path& log, bool stubSyncs) {
    // The close-on-exec flag is not copied by dup2, so the game keeps its stdout and stderr while
    // the extra descriptor closes when it starts.
    int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || ::dup2(fd, STDOUT_FILENO) < 0 || ::dup2(fd, STDERR_FILENO) < 0) {
        _exit(126);
    }
    // The final 0 leaves a driver already chosen in the environment in place.
    setenv("SDL_VIDEODRIVER", "x11", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The preload is set after the fork, so it reaches the game but not the benchmark or its disk
    // writer, whose syncs must stay real.
    if (stubSyncs) {
        preloadNoSync();
    }
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    _exit(127);
}

// Runs the game to its end; returns when it had exited.
std::int64_t runGame(const std::vector<std::string>& arguments, const std::filesystem::path& data,
                     const std::filesystem::path& times, const std::filesystem::path& log,
                     bool stubSyncs) {
    std::fflush(nullptr);
    pid_t child = ::fork();
    if (child == 0) {
        setenv(lumi::FrameTimes::environmentName, times.c_str(), 1);
        // No pictures folder of the user's: the share is saved in the data folder.
        setenv("XDG_CONFIG_HOME", data.c_str(), 1);
        execGame(arguments, log, stubSyncs);
    }
    if (child < 0) {
        throw std::runtime_error("cannot run " + arguments[0]);
    }
    int status = 0;
    // A signal makes waitpid fail with EINTR. If it was one of the caught interruptions, the game
    // is killed and reaped before the exception unwinds, so it is no longer writing when the
    // folders are removed; otherwise the wait goes on.
    while (::waitpid(child, &status, 0) != child) {
        if (errno != EINTR) {
            throw std::runtime_error("cannot wait for " + arguments[0]);
        }
        if (interrupted()) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            throwIfInterrupted();
        }
    }
    // Taken straight after the wait, before any checking, since the exit figure runs from the last
    // frame to this moment.
    std::int64_t exited = lumi::FrameTimes::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::string how = WIFEXITED(status)
                              ? "exited with " + std::to_string(WEXITSTATUS(status))
                              : "was stopped by signal " + std::to_string(WTERMSIG(status));
        throw std::runtime_error(arguments[0] + " " + how + "; its output:\n" + readFile(log));
    }
    return exited;
}

// The session must have played as written: a key refused while the game was
// busy would lose a level, and the figures would be of another session.
void checkPlayed(const Session& session, const std::filesystem::path& data,
                 const std::filesystem::path& log) {
    // With exceptions turned off, broken JSON gives a discarded value that is not an object, so it
    // is reported below as levels not won, together with the text of the file.
    nlohmann::json settings =
        nlohmann::json::parse(readFile(data / "settings.json"), nullptr, false);
    std::string key = settings_keys::progressKey(session.script.categoryName);
    // The stored progress is compared with the last level's id alone; the levels before it are not
    // looked up one by one.
    bool won = settings.is_object() && settings.contains(key) &&
               settings[key] == session.script.lastLevelId;
    bool shared = holdsSharedPicture(data);
    if (!won || !shared) {
        throw std::runtime_error("the session did not play as written (" +
                                 std::string(won ? "" : "not every level won; ") +
                                 (shared ? "" : "no share saved; ") + "settings " +
                                 readFile(data / "settings.json") + "); the game's output:\n" +
                                 readFile(log));
    }
}

}  // namespace

// Prefers the memory-backed /dev/shm when it is a writable directory, so that logging frame times
// does not itself wait on the contended disk; otherwise falls back to the usual temporary folder.
std::filesystem::path memoryFolderParent() {
    std::error_code error;
    if (std::filesystem::is_directory("/dev/shm", error) && ::access("/dev/shm", W_OK) == 0) {
        return "/dev/shm";
    }
    return std::filesystem::temp_directory_path();
}

RunFigures runSession(const Session& session, bool stubSyncs) {
    // Lies on the disk under contention, and starting without saved progress means that the check
    // below sees what this run stored.
    TempFolder data(session.diskFolder);
    std::filesystem::path times = session.memoryFolder / "frames.txt";
    std::filesystem::path log = session.memoryFolder / "game.log";
    // The name is the same for each run, so a game that wrote no log would otherwise be measured
    // by the previous run's.
    std::filesystem::remove(times);
    std::vector<std::string> arguments{session.game,
                                       "--data-dir",
                                       data.path().string(),
                                       "--frame",
                                       "640x1136",
                                       "--start-level",
                                       std::to_string(session.script.categoryId) + ":1",
                                       "--script",
                                       session.scriptFile.string()};
    std::int64_t exited = runGame(arguments, data.path(), times, log, stubSyncs);
    checkPlayed(session, data.path(), log);
    return figuresOf(readFrameTimes(times), session.script, exited);
}

}  // namespace lumidrift::feel
