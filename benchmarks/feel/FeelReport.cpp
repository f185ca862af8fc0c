#include "benchmarks/feel/FeelReport.h"

#include <algorithm>
#include <cstdio>

namespace lumidrift::feel {
namespace {

using Figure = double (*)(const RunFigures&);

struct Spread {
    double median;
    double low;
    double high;
};

Spread spreadOf(const std::vector<RunFigures>& runs, Figure figure) {
    std::vector<double> values;
    for (const RunFigures& run : runs) {
        values.push_back(figure(run));
    }
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.front(), values.back()};
}

// Both sides of a figure, for one line of the report.
struct Sides {
    Spread synced;
    Spread stubbed;
};

Sides sidesOf(const std::vector<RunFigures>& synced, const std::vector<RunFigures>& stubbed,
              Figure figure) {
    return {spreadOf(synced, figure), spreadOf(stubbed, figure)};
}

// The ratio printed is the synced median over `over`; none when that is 0.
void printLine(const char* name, Sides sides, double over, const char* aim) {
    char ratio[32] = "";
    if (over > 0) {
        std::snprintf(ratio, sizeof ratio, "%.2f", sides.synced.median / over);
    }
    std::printf("%-26s %9.2f %9.2f %7s  %-34s runs %.2f to %.2f; %.2f to %.2f\n", name,
                sides.synced.median, sides.stubbed.median, ratio, aim, sides.synced.low,
                sides.synced.high, sides.stubbed.low, sides.stubbed.high);
}

void printStubbedRatio(const char* name, Sides sides, const char* aim) {
    printLine(name, sides, sides.stubbed.median, aim);
}

}  // namespace

void printReport(const WinsScript& script, const std::vector<RunFigures>& synced,
                 const std::vector<RunFigures>& stubbed) {
    std::printf(
        "%zu wins of %s, a share and a quit, in the window, %zu runs a side in turn, "
        "a disk writer in parallel\n",
        script.wins.size(), script.categoryName.c_str(), synced.size());
    std::printf("%-26s %9s %9s %7s  %-34s\n", "figure", "synced", "stubbed", "ratio", "aim");
    auto sides = [&](Figure figure) { return sidesOf(synced, stubbed, figure); };
    printStubbedRatio("worst frame (ms)",
                      sides([](const RunFigures& run) { return run.worstFrame; }),
                      "within 1.2 times stubbed");
    printStubbedRatio("win frame (ms)", sides([](const RunFigures& run) { return run.winFrame; }),
                      "a win's store, median win");
    Sides twoNormal = sides([](const RunFigures& run) { return 2 * run.normalFrame; });
    printLine("share frame (ms)", sides([](const RunFigures& run) { return run.shareFrame; }),
              twoNormal.synced.median, "within 1 times two normal frames");
    printStubbedRatio("two normal frames (ms)", twoNormal, "");
    printLine("dropped frames at 60 Hz",
              sides([](const RunFigures& run) { return static_cast<double>(run.droppedFrames); }),
              0, "none");
    printStubbedRatio("exit (ms)", sides([](const RunFigures& run) { return run.exit; }),
                      "last frame to exit");
    std::printf("worst frames at (s of the script, --print-script):");
    for (const std::vector<RunFigures>* side : {&synced, &stubbed}) {
        std::printf(side == &synced ? " synced" : "; stubbed");
        for (const RunFigures& run : *side) {
            std::printf(" %.2f", run.worstFrameAt);
        }
    }
    std::printf("\n");
}

}  // namespace lumidrift::feel
