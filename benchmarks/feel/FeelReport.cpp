#include "benchmarks/feel/FeelReport.h"

#include <algorithm>
#include <cstdio>
#include <string>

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

std::string ratioText(double ratio) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", ratio);
    return text;
}

void printLine(const char* name, Spread synced, Spread stubbed, const std::string& ratio,
               const char* aim) {
    std::printf("%-26s %9.2f %9.2f %7s  %-34s runs %.2f to %.2f; %.2f to %.2f\n", name,
                synced.median, stubbed.median, ratio.c_str(), aim, synced.low, synced.high,
                stubbed.low, stubbed.high);
}

}  // namespace

void printReport(const WinsScript& script, const std::vector<RunFigures>& synced,
                 const std::vector<RunFigures>& stubbed) {
    std::printf(
        "%zu wins of %s, a share and a quit, in the window, %zu runs a side in turn, "
        "a disk writer in parallel\n",
        script.wins.size(), script.categoryName.c_str(), synced.size());
    std::printf("%-26s %9s %9s %7s  %-34s\n", "figure", "synced", "stubbed", "ratio", "aim");
    Spread worstSynced = spreadOf(synced, [](const RunFigures& run) { return run.worstFrame; });
    Spread worstStubbed = spreadOf(stubbed, [](const RunFigures& run) { return run.worstFrame; });
    printLine("worst frame (ms)", worstSynced, worstStubbed,
              ratioText(worstSynced.median / worstStubbed.median), "within 1.2 times stubbed");
    Spread winSynced = spreadOf(synced, [](const RunFigures& run) { return run.winFrame; });
    Spread winStubbed = spreadOf(stubbed, [](const RunFigures& run) { return run.winFrame; });
    printLine("win frame (ms)", winSynced, winStubbed,
              ratioText(winSynced.median / winStubbed.median), "a win's store, median win");
    Figure twoNormal = [](const RunFigures& run) { return 2 * run.normalFrame; };
    Spread normalSynced = spreadOf(synced, twoNormal);
    Spread normalStubbed = spreadOf(stubbed, twoNormal);
    Spread shareSynced = spreadOf(synced, [](const RunFigures& run) { return run.shareFrame; });
    Spread shareStubbed = spreadOf(stubbed, [](const RunFigures& run) { return run.shareFrame; });
    printLine("share frame (ms)", shareSynced, shareStubbed,
              ratioText(shareSynced.median / normalSynced.median),
              "within 1 times two normal frames");
    printLine("two normal frames (ms)", normalSynced, normalStubbed,
              ratioText(normalSynced.median / normalStubbed.median), "");
    Figure dropped = [](const RunFigures& run) { return static_cast<double>(run.droppedFrames); };
    printLine("dropped frames at 60 Hz", spreadOf(synced, dropped), spreadOf(stubbed, dropped), "",
              "none");
    Spread exitSynced = spreadOf(synced, [](const RunFigures& run) { return run.exit; });
    Spread exitStubbed = spreadOf(stubbed, [](const RunFigures& run) { return run.exit; });
    printLine("exit (ms)", exitSynced, exitStubbed,
              ratioText(exitSynced.median / exitStubbed.median), "last frame to exit");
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
