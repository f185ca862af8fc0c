// What a player feels: the frame times of a session of wins, a share and a
// quit (see WinsScript.h), played by the real game in its window while
// another process writes and syncs a large file on the same disk, against the
// same session with every sync of the game's made a no-op by a preloaded
// library (lumidrift-nosync). The frames a player waits through are those
// that wait on the disk or on compression; drawing costs the same in both.
//
// The window back end, not the headless one: a player's frame is the window's
// (Mesa GL under a virtual X server here, as the window test runs it), with
// its audio thread and its exit. Without a display the benchmark starts
// itself again under xvfb-run. The game reports each frame's work through its
// frame-time log (LUMIDRIFT_FRAME_TIMES), kept in memory while it runs.
//
// usage: lumidrift-bench-feel [--quick] [--rounds N] [--wins N] [--game PROGRAM]
//                             [--print-script]
//   --quick         one round
//   --rounds N      rounds of the two runs, in turn (default 3)
//   --wins N        levels won before the share (default 20)
//   --game PROGRAM  measure another build of the game, for a before and after
//   --print-script  print the session's script and exit (stderr says how to
//                   start the game on it)
//
// It prints one line a figure (FeelReport.h): the worst frame, a win's frame,
// the share frame (the longest from the tap to the frame its notice goes up
// in, which the game marks in the log) against two normal frames, the frames
// dropped at 60 Hz and the exit, each with and without syncs.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "benchmarks/feel/DiskWriter.h"
#include "benchmarks/feel/FeelReport.h"
#include "benchmarks/feel/FrameFigures.h"
#include "benchmarks/feel/Interruption.h"
#include "benchmarks/feel/SessionRun.h"
#include "benchmarks/feel/WinsScript.h"
#include "testing/TempFolder.h"

namespace {

using namespace lumidrift::feel;

constexpr const char* kUsage =
    "usage: lumidrift-bench-feel [--quick] [--rounds N] [--wins N] [--game PROGRAM]\n"
    "                            [--print-script]\n";

struct Options {
    int rounds = 3;
    int wins = 20;
    std::string game = LUMIDRIFT_GAME;
    bool printScript = false;
};

bool positive(const char* text, int& value) {
    char* end = nullptr;
    long parsed = std::strtol(text, &end, 10);
    value = static_cast<int>(parsed);
    return *end == '\0' && parsed > 0 && parsed <= 1000;
}

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--quick") == 0) {
            options.rounds = 1;
        } else if (std::strcmp(argv[i], "--rounds") == 0 && hasValue) {
            if (!positive(argv[++i], options.rounds)) {
                return false;
            }
        } else if (std::strcmp(argv[i], "--wins") == 0 && hasValue) {
            if (!positive(argv[++i], options.wins)) {
                return false;
            }
        } else if (std::strcmp(argv[i], "--print-script") == 0) {
            options.printScript = true;
        } else if (std::strcmp(argv[i], "--game") == 0 && hasValue) {
            options.game = argv[++i];
        } else {
            return false;
        }
    }
    return true;
}

// The window needs a display; a maintainer's one command gets a virtual one.
int againUnderXvfb(char** argv) {
    std::vector<char*> command{const_cast<char*>("xvfb-run"), const_cast<char*>("-a"),
                               const_cast<char*>("-s"),
                               const_cast<char*>("-screen 0 1280x1280x24")};
    for (char** argument = argv; *argument != nullptr; ++argument) {
        command.push_back(*argument);
    }
    command.push_back(nullptr);
    std::fflush(nullptr);
    execvp(command[0], command.data());
    std::fprintf(stderr, "lumidrift-bench-feel: no display, and cannot start xvfb-run: %s\n",
                 std::strerror(errno));
    return 1;
}

int measure(const Options& options) {
    catchInterruptions();
    WinsScript script = winsScript(options.wins);
    TempFolder disk;
    TempFolder memory(memoryFolderParent());
    writeFile(disk.path() / "session.txt", script.text);
    Session session{options.game, disk.path() / "session.txt", script, disk.path(), memory.path()};
    DiskWriter writer(disk.path());
    std::vector<RunFigures> synced, stubbed;
    for (int round = 0; round < options.rounds; ++round) {
        // In turn, each side first every other round, so that both meet the
        // same state of the machine and of the writer.
        for (int side = 0; side < 2; ++side) {
            bool stub = (round + side) % 2 == 1;
            (stub ? stubbed : synced).push_back(runSession(session, stub));
            throwIfInterrupted();
        }
    }
    if (!writer.running()) {
        std::fprintf(stderr, "lumidrift-bench-feel: the disk writer stopped early\n");
        return 1;
    }
    printReport(script, synced, stubbed);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    try {
        if (options.printScript) {
            WinsScript script = winsScript(options.wins);
            std::fprintf(stderr, "play it with --start-level %d:1 --frame 640x1136\n",
                         script.categoryId);
            std::fputs(script.text.c_str(), stdout);
            return 0;
        }
        if (std::getenv("DISPLAY") == nullptr) {
            return againUnderXvfb(argv);
        }
        return measure(options);
    } catch (const Interrupted& interrupted) {
        std::fprintf(stderr, "lumidrift-bench-feel: %s\n", interrupted.what());
        return 128 + interrupted.signal;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "lumidrift-bench-feel: %s\n", error.what());
        return 1;
    }
}
