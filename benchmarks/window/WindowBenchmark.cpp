// Measures the game against the same work done with raw SDL2, in one run on
// one machine, and prints three ratios: start-up, the cost of a frame, and
// the cost of an idle window. Each figure is the median over several child
// processes: wall time for the start-up, CPU time (user + system, from the
// child's resource usage) for the rest. The idle window needs a display.
//
// usage: lumidrift-bench-window [--quick] [--game PROGRAM]
//   --quick         fewer and shorter runs
//   --game PROGRAM  measure another build of the game, for a before and after
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "testing/TempFolder.h"

namespace {

struct Cost {
    double cpuSeconds = 0;
    double wallSeconds = 0;
};

double seconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

// Runs a program with its output discarded; exits the benchmark when it fails.
Cost runChild(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    std::fflush(stdout);
    auto start = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "lumidrift-bench-window: %s failed\n", arguments[0].c_str());
        std::exit(1);
    }
    std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    return {seconds(usage.ru_utime) + seconds(usage.ru_stime), wall.count()};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Medians {
    double cpu;
    double wall;
};

// Alternates the two programs so that both see the same state of the machine.
std::pair<Medians, Medians> measure(const std::vector<std::string>& game,
                                    const std::vector<std::string>& bare, int runs) {
    std::vector<double> gameCpu, gameWall, bareCpu, bareWall;
    for (int run = 0; run < runs; ++run) {
        Cost g = runChild(game);
        Cost b = runChild(bare);
        gameCpu.push_back(g.cpuSeconds);
        gameWall.push_back(g.wallSeconds);
        bareCpu.push_back(b.cpuSeconds);
        bareWall.push_back(b.wallSeconds);
    }
    return {{median(gameCpu), median(gameWall)}, {median(bareCpu), median(bareWall)}};
}

std::string gameProgram = LUMIDRIFT_GAME;

std::vector<std::string> gameCommand(const std::string& dataDir, bool headless, long frames) {
    std::vector<std::string> command{gameProgram, "--data-dir", dataDir, "--frames",
                                     std::to_string(frames)};
    if (headless) {
        command.push_back("--headless");
    }
    return command;
}

std::vector<std::string> bareCommand(bool headless, long frames) {
    std::vector<std::string> command{LUMIDRIFT_BARE, LUMIDRIFT_RES, "--frames",
                                     std::to_string(frames)};
    if (headless) {
        command.push_back("--headless");
    }
    return command;
}

// The least a start-up does: the libraries, one picture and the font.
std::vector<std::string> bareStartCommand() {
    return {LUMIDRIFT_BARE, LUMIDRIFT_RES, "--headless", "--load-only"};
}

void report(const char* what, const char* unit, double game, double bare) {
    std::printf("%-26s game %8.2f %s   bare SDL2 %8.2f %s   ratio %.2f\n", what, game, unit, bare,
                unit, game / bare);
}

}  // namespace

int main(int argc, char** argv) {
    bool quick = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0) {
            quick = true;
        } else if (std::strcmp(argv[i], "--game") == 0 && i + 1 < argc) {
            gameProgram = argv[++i];
        } else {
            std::fprintf(stderr, "usage: lumidrift-bench-window [--quick] [--game PROGRAM]\n");
            return 2;
        }
    }
    int runs = quick ? 3 : 15;
    TempFolder folder;
    std::string dataDir = folder.path().string();
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    auto [gameStart, bareStart] =
        measure(gameCommand(dataDir, true, 1), bareStartCommand(), runs * 2);
    report("start-up (wall)", "ms", gameStart.wall * 1e3, bareStart.wall * 1e3);

    // A frame's cost is the difference between a long run and a one-frame run.
    const long frames = 300;
    auto [gameOne, bareOne] = measure(gameCommand(dataDir, true, 1), bareCommand(true, 1), runs);
    auto [gameMany, bareMany] =
        measure(gameCommand(dataDir, true, frames + 1), bareCommand(true, frames + 1), runs);
    report("frame, headless (CPU)", "ms", (gameMany.cpu - gameOne.cpu) / frames * 1e3,
           (bareMany.cpu - bareOne.cpu) / frames * 1e3);

    if (std::getenv("DISPLAY") == nullptr) {
        std::printf("idle window: skipped, no display (run under xvfb-run)\n");
    } else {
        setenv("SDL_VIDEODRIVER", "x11", 0);
        const long idleFrames = quick ? 120 : 600;
        auto [gameIdle, bareIdle] = measure(gameCommand(dataDir, false, idleFrames),
                                            bareCommand(false, idleFrames), quick ? 1 : 3);
        std::string what = "idle window, " + std::to_string(idleFrames) + " frames (CPU)";
        report(what.c_str(), "s", gameIdle.cpu, bareIdle.cpu);
        // Opening the window, its first frame and closing it, sound included.
        auto [gameOpen, bareOpen] =
            measure(gameCommand(dataDir, false, 1), bareCommand(false, 1), runs * 2);
        report("window, one frame (wall)", "ms", gameOpen.wall * 1e3, bareOpen.wall * 1e3);
    }
    return 0;
}
