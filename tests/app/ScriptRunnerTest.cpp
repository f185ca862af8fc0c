/*
 * Feeds parsed scripts to a ScriptRunner frame by frame and compares the input it injects with an
 * expected list. The play helper drives the loop on a clock of 60 frames a second, and
 * RecordingControl stamps each event with the frame the loop has reached, so both order and timing
 * are checked. The screenshot test runs its own loop because it also asks the runner for its
 * result once the run is over.
 */
#include "app/script/ScriptRunner.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/director/Director.h"

namespace lumidrift {
namespace {

// Writes down what the runner injects, frame by frame.
struct RecordingControl : lumi::RunControl {
    std::vector<std::string> seen;
    // Advanced by the loop that calls onFrame, so inject can stamp an event with the frame it came
    // in.
    int frame = 0;

    void inject(const lumi::InputEvent& event) override {
        std::ostringstream line;
        line << frame << " ";
        switch (event.kind) {
            case lumi::InputEvent::Kind::TouchBegan:
                line << "began";
                break;
            case lumi::InputEvent::Kind::TouchMoved:
                line << "moved";
                break;
            case lumi::InputEvent::Kind::TouchEnded:
                line << "ended";
                break;
            case lumi::InputEvent::Kind::Key:
                line << "key " << event.key;
                break;
            case lumi::InputEvent::Kind::Quit:
                line << "quit";
                break;
            // Kinds not named above still leave a line, so an unexpected event breaks the
            // comparison.
            default:
                line << "other";
        }
        if (event.kind == lumi::InputEvent::Kind::TouchBegan ||
            event.kind == lumi::InputEvent::Kind::TouchMoved ||
            event.kind == lumi::InputEvent::Kind::TouchEnded) {
            line << " " << event.framePosition.x << "," << event.framePosition.y;
        }
        seen.push_back(line.str());
    }
};

// Frame n runs at n / 60 s, so an event at 0.5 s falls on frame 30. A script that does not parse
// makes std::get throw, which fails the test.
std::vector<std::string> play(const std::string& script, int frames, bool stopAfterLastEvent) {
    auto events = std::get<std::vector<ScriptEvent>>(parseScript(script, "s.txt"));
    ScriptRunner runner(events, stopAfterLastEvent);
    RecordingControl control;
    // The run loop stops at the first quit.
    for (;
         control.frame < frames && (control.seen.empty() || !control.seen.back().ends_with("quit"));
         ++control.frame) {
        runner.onFrame(control.frame / 60.0, control);
    }
    return control.seen;
}

TEST(AppScriptRunner, ATapPressesOnItsFrameAndReleasesOnTheNext) {
    EXPECT_EQ(play("0.5 tap 10 20\n", 40, false),
              (std::vector<std::string>{"30 began 10,20", "31 ended 10,20"}));
}

// 0.05 s is three frames, so the 30 pixels go in steps of 10, and the last move and the release
// share frame 3.
TEST(AppScriptRunner, ADragMovesEveryFrameAndReleasesWhenItsTimeIsUp) {
    EXPECT_EQ(play("0 drag 0 0 30 0 0.05\n", 10, false),
              (std::vector<std::string>{"0 began 0,0", "1 moved 10,0", "2 moved 20,0",
                                        "3 moved 30,0", "3 ended 30,0"}));
}

// The first tap's release, otherwise due on frame 1, comes forward to frame 0, before the second
// press.
TEST(AppScriptRunner, ANewTouchLiftsTheFingerFirst) {
    EXPECT_EQ(
        play("0 tap 1 1\n0 tap 2 2\n", 3, false),
        (std::vector<std::string>{"0 began 1,1", "0 ended 1,1", "0 began 2,2", "1 ended 2,2"}));
}

TEST(AppScriptRunner, StopsTheFrameAfterTheLastEventWhenAsked) {
    // That frame is still drawn: the last event has had its effect by then.
    EXPECT_EQ(play("0.1 key right\n", 20, true),
              (std::vector<std::string>{"6 key right", "7 quit"}));
    EXPECT_EQ(play("0.1 key right\n", 20, false), (std::vector<std::string>{"6 key right"}));
}

// In the background no frame is drawn, so nothing ever takes the picture: the
// run must still end, and say the screenshot is missing.
TEST(AppScriptRunner, AScreenshotNoFrameTakesEndsTheRunAsAFailure) {
    auto events =
        std::get<std::vector<ScriptEvent>>(parseScript("0 background\n0 screenshot x.png\n", "s"));
    lumi::Director director;
    lumi::Director::Installation directorInstalled(director);
    ScriptRunner runner(events, true);
    RecordingControl control;
    for (; control.frame < 10 && (control.seen.empty() || !control.seen.back().ends_with("quit"));
         ++control.frame) {
        runner.onFrame(control.frame / 60.0, control);
    }
    // The run ends without waiting for the picture. The missing screenshot turns into a failure at
    // endOfRun, so failed() is still false before that call.
    EXPECT_EQ(control.seen.back(), "1 quit");
    EXPECT_FALSE(runner.failed());
    runner.endOfRun();
    EXPECT_TRUE(runner.failed());
}

}  // namespace
}  // namespace lumidrift
