#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "backends/window/FramePacer.h"

namespace lumi {
namespace {

constexpr std::uint64_t kTicksPerSecond = 1'000'000'000;
constexpr double kInterval = 1.0 / 60;

std::uint64_t dueAfter(std::uint64_t origin, std::uint64_t frames) {
    return origin + static_cast<std::uint64_t>(
                        std::llround(static_cast<double>(frames) * kInterval * kTicksPerSecond));
}

// A virtual clock: frames take some work, then the pacer's wait is slept.
class BackendsFramePacer : public ::testing::Test {
  protected:
    // Works for the given ticks, then waits as told; returns the wait.
    std::uint64_t frame(std::uint64_t workTicks) {
        now_ += workTicks;
        std::uint64_t wait = pacer_.ticksToWait(now_, kInterval);
        now_ += wait;
        return wait;
    }

    FramePacer pacer_{kTicksPerSecond};
    std::uint64_t now_ = 5'000'000'000;
};

TEST_F(BackendsFramePacer, TenMinutesOfFramesEndExactlyOnSchedule) {
    std::uint64_t origin = now_ + 1'000'000;
    frame(1'000'000);
    for (std::uint64_t n = 1; n <= 36'000; ++n) {
        // Uneven work, always less than a frame.
        frame(1'000'000 + (n * 7'919'000) % 12'000'000);
        ASSERT_EQ(now_, dueAfter(origin, n + 1)) << "frame " << n;
    }
}

TEST_F(BackendsFramePacer, ASlightlyLateFrameKeepsTheSchedule) {
    std::uint64_t origin = now_;
    frame(0);                          // frame 1 due at origin + 1 interval
    EXPECT_EQ(frame(20'000'000), 0u);  // 3.3 ms late for frame 2
    EXPECT_EQ(now_, dueAfter(origin, 1) + 20'000'000);
    frame(0);  // frame 3 keeps its time
    EXPECT_EQ(now_, dueAfter(origin, 3));
}

TEST_F(BackendsFramePacer, AFrameLateByMoreThanAnIntervalStartsAfresh) {
    frame(0);
    EXPECT_EQ(frame(100'000'000), 0u);  // a stall of 100 ms
    std::uint64_t stalledAt = now_;
    // No burst of zero waits to catch up: the next frame waits a whole interval.
    EXPECT_EQ(frame(0), dueAfter(stalledAt, 1) - stalledAt);
}

TEST_F(BackendsFramePacer, ANewIntervalStartsANewSchedule) {
    frame(0);
    std::uint64_t wait = pacer_.ticksToWait(now_, 1.0 / 30);
    EXPECT_EQ(wait, static_cast<std::uint64_t>(std::llround(kTicksPerSecond / 30.0)));
}

}  // namespace
}  // namespace lumi
