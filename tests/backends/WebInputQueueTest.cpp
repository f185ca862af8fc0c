/*
 * Checks how queued input is split over frames and when touch positions are scaled. Each test
 * pushes its whole list of events before the first drain, then drains the queue once per expected
 * frame and compares the result as a short line of text. The queue carries held events from one
 * drain to the next, so the expected strings must be in frame order.
 */
#include "backends/web/WebInputQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumi {
namespace {

using Kind = InputEvent::Kind;

// The y of 10 and the empty key are fillers, as drained() prints neither for a touch.
InputEvent at(Kind kind, float x) {
    return {kind, {x, 10}, {}};
}

// Kinds and x positions, as a frame drains them.
std::string drained(WebInputQueue& queue, double cssToFrame = 1) {
    std::vector<InputEvent> events;
    queue.drainInto(events, cssToFrame);
    std::string text;
    for (const InputEvent& event : events) {
        // Indexed by the numeric value of the kind with no bounds check, so the names must keep
        // the order of the enumerators, and a new kind needs its name here.
        const char* names[] = {"began", "moved", "ended", "cancelled",
                               "key",   "back",  "fore",  "quit"};
        // The space goes only between events, so a drain that hands over nothing gives "".
        text += std::string(text.empty() ? "" : " ") + names[static_cast<int>(event.kind)];
        if (event.kind == Kind::Key) {
            text += " " + event.key;
        } else if (event.kind != Kind::Background && event.kind != Kind::Foreground) {
            // The cast cuts off fractions, so whole positions and scales keep the expected text
            // exact.
            text += " " + std::to_string(static_cast<int>(event.framePosition.x));
        }
    }
    return text;
}

struct Case {
    const char* what;
    std::vector<InputEvent> queued;
    std::vector<std::string> frames;  // what each frame hands over
};

class BackendsWebInputQueue : public ::testing::TestWithParam<Case> {};

TEST_P(BackendsWebInputQueue, HandsOverTheFingerFrameByFrame) {
    WebInputQueue queue;
    for (const InputEvent& event : GetParam().queued) {
        queue.push(event);
    }
    for (const std::string& frame : GetParam().frames) {
        EXPECT_EQ(drained(queue), frame) << GetParam().what;
    }
    // One more drain shows that no event is still held back or handed over twice.
    EXPECT_EQ(drained(queue), "") << GetParam().what;
}

// An end that comes in the frame its touch began waits for the next one, so
// that the once-a-frame swipe check sees the finger down even for a drag
// made between two frames.
INSTANTIATE_TEST_SUITE_P(
    Cases, BackendsWebInputQueue,
    ::testing::Values(Case{"a drag within one frame",
                           {at(Kind::TouchBegan, 10), at(Kind::TouchMoved, 60),
                            at(Kind::TouchMoved, 200), at(Kind::TouchEnded, 200)},
                           {"began 10 moved 60 moved 200", "ended 200"}},
                      Case{"a tap within one frame",
                           {at(Kind::TouchBegan, 10), at(Kind::TouchEnded, 10)},
                           {"began 10", "ended 10"}},
                      Case{"what follows a held end waits with it, in order",
                           {at(Kind::TouchBegan, 10),
                            at(Kind::TouchEnded, 10),
                            {Kind::Key, {}, "a"},
                            at(Kind::TouchBegan, 30),
                            at(Kind::TouchMoved, 90),
                            at(Kind::TouchEnded, 90)},
                           {"began 10", "ended 10 key a began 30 moved 90", "ended 90"}},
                      Case{"an end that comes alone passes at once",
                           {at(Kind::TouchEnded, 40), {Kind::Background, {}, {}}},
                           {"ended 40 back"}},
                      Case{"a cancel is not held: the touch is gone",
                           {at(Kind::TouchBegan, 10), at(Kind::TouchMoved, 200),
                            at(Kind::TouchCancelled, 200)},
                           {"began 10 moved 200 cancelled 200"}}),
    [](const ::testing::TestParamInfo<Case>& param) {
        // GoogleTest allows no spaces in these names, so the index stands in and the sentence goes
        // into the failure message.
        return "Case" + std::to_string(param.index);
    });

TEST(BackendsWebInputQueueScale, TouchesTakeTheFramePixelsOfTheFrameThatDrainsThem) {
    WebInputQueue queue;
    queue.push(at(Kind::TouchBegan, 10));
    queue.push(at(Kind::TouchEnded, 50));
    EXPECT_EQ(drained(queue, 2), "began 20");
    // The held end is scaled by the drain that hands it over: 50 * 3 = 150, where the first
    // frame's scale would have given 100.
    EXPECT_EQ(drained(queue, 3), "ended 150");
}

}  // namespace
}  // namespace lumi
