/*
 * Reduces the runs of both sides to medians and ranges and prints them as a table on stdout,
 * followed by lines that say where the notable frames fell. Each figure is a small function that
 * picks one number out of a run; it is applied to the runs of each side, the values are sorted,
 * and the resulting pair of spreads goes to a line printer. Nothing here judges the figures: the
 * aim is text printed beside them.
 */
#include "benchmarks/feel/FeelReport.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

namespace lumidrift::feel {
namespace {

using Figure = double (*)(const RunFigures&);

struct Spread {
    double median;
    double low;
    double high;
};

// Needs at least one run, since the first and last values are read unchecked. The median is the
// middle value after sorting, or the upper of the two middle ones for an even count: runs of 4, 9,
// 5 and 7 give 7, with a range of 4 to 9.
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

// An empty ratio leaves its column blank but keeps the width, so the aims stay lined up. The
// ranges at the end are synced first, then stubbed.
void printLine(const char* name, Sides sides, std::optional<double> ratio, const char* aim,
               const std::string& note = "") {
    char ratioText[32] = "";
    if (ratio) {
        std::snprintf(ratioText, sizeof ratioText, "%.2f", *ratio);
    }
    std::printf("%-26s %9.2f %9.2f %7s  %-34s runs %.2f to %.2f; %.2f to %.2f%s\n", name,
                sides.synced.median, sides.stubbed.median, ratioText, aim, sides.synced.low,
                sides.synced.high, sides.stubbed.low, sides.stubbed.high, note.c_str());
}

// None when the stubbed median is 0.
void printStubbedRatio(const char* name, Sides sides, const char* aim) {
    std::optional<double> ratio;
    if (sides.stubbed.median > 0) {
        ratio = sides.synced.median / sides.stubbed.median;
    }
    printLine(name, sides, ratio, aim);
}

// Where each run's frame of a figure fell, to find it in the script.
void printPlaces(const char* title, const std::vector<RunFigures>& synced,
                 const std::vector<RunFigures>& stubbed, Figure place) {
    // Values come out in the order the runs were made, unlike the sorted spreads, so the nth
    // number of one side belongs to the same round as the nth of the other.
    std::printf("%s", title);
    for (const std::vector<RunFigures>* side : {&synced, &stubbed}) {
        std::printf(side == &synced ? " synced" : "; stubbed");
        for (const RunFigures& run : *side) {
            std::printf(" %g", place(run));
        }
    }
    std::printf("\n");
}

}  // namespace

void printReport(const WinsScript& script, const std::vector<RunFigures>& synced,
                 const std::vector<RunFigures>& stubbed) {
    // The number of runs a side is taken from the synced ones alone, so the caller must pass as
    // many stubbed runs.
    std::printf(
        "%zu wins of %s, a share and a quit, in the window, %zu runs a side in turn, "
        "a disk writer in parallel\n",
        script.wins.size(), script.categoryName.c_str(), synced.size());
    std::printf("%-26s %9s %9s %7s  %-34s\n", "figure", "synced", "stubbed", "ratio", "aim");
    // A figure is a plain function pointer, so the lambdas passed here must not capture anything.
    auto sides = [&](Figure figure) { return sidesOf(synced, stubbed, figure); };
    printStubbedRatio("worst frame (ms)",
                      sides([](const RunFigures& run) { return run.worstFrame; }),
                      "within 1.2 times stubbed");
    printStubbedRatio("win frame (ms)", sides([](const RunFigures& run) { return run.winFrame; }),
                      "a win's store, median win");
    // Each run's share frame against its own normal frames: the machine's
    // speed moves both, and may differ from one run to the next.
    Sides twoNormal = sides([](const RunFigures& run) { return 2 * run.normalFrame; });
    // The median of the ratios is not the ratio of the medians. With share frames of 10, 30 and 40
    // ms against two normal frames of 10, 20 and 50 ms, the ratios are 1, 1.5 and 0.8 and their
    // median is 1, while the medians 30 and 20 would give 1.5.
    Sides shareRatio =
        sides([](const RunFigures& run) { return run.shareFrame / (2 * run.normalFrame); });
    char stubbedRatio[64];
    std::snprintf(stubbedRatio, sizeof stubbedRatio, "; ratio stubbed %.2f",
                  shareRatio.stubbed.median);
    printLine("share frame (ms)", sides([](const RunFigures& run) { return run.shareFrame; }),
              shareRatio.synced.median, "within 1 times two normal frames", stubbedRatio);
    printStubbedRatio("two normal frames (ms)", twoNormal, "");
    // The aim is a count of zero, not a proportion of the stubbed side, so no ratio is passed.
    printLine("dropped frames at 60 Hz",
              sides([](const RunFigures& run) { return static_cast<double>(run.droppedFrames); }),
              std::nullopt, "none");
    printStubbedRatio("exit (ms)", sides([](const RunFigures& run) { return run.exit; }),
                      "last frame to exit");
    printPlaces("worst frames at (s of the script, --print-script):", synced, stubbed,
                [](const RunFigures& run) { return run.worstFrameAt; });
    printPlaces("share frames at (frames after the tap):", synced, stubbed,
                [](const RunFigures& run) { return static_cast<double>(run.shareFrameAfter); });
    printPlaces("notices up at (frames after the tap):", synced, stubbed,
                [](const RunFigures& run) { return static_cast<double>(run.noticeAfter); });
    printPlaces("first dropped frames at (s of the script; -1: none):", synced, stubbed,
                [](const RunFigures& run) { return run.firstDropAt; });
}

}  // namespace lumidrift::feel
