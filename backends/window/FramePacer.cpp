/*
 * Counts frames from an origin and turns the count into a due tick; a changed interval or a long
 * delay resets both.
 */
#include "backends/window/FramePacer.h"

#include <cmath>

namespace lumi {

std::uint64_t FramePacer::ticksToWait(std::uint64_t now, double intervalSeconds) {
    if (!started_ || intervalSeconds != interval_) {
        restart(now, intervalSeconds);
    }
    ++frames_;
    std::uint64_t due = dueTime();
    if (now < due) {
        return due - now;
    }
    auto intervalTicks = static_cast<std::uint64_t>(std::llround(interval_ * ticksPerSecond_));
    // Here now is at least due, so the unsigned subtraction cannot wrap. With intervals of 20
    // ticks, 20 late keeps the schedule and 21 restarts it.
    if (now - due > intervalTicks) {
        restart(now, intervalSeconds);
    }
    return 0;
}

void FramePacer::restart(std::uint64_t now, double intervalSeconds) {
    started_ = true;
    interval_ = intervalSeconds;
    origin_ = now;
    frames_ = 0;
}

std::uint64_t FramePacer::dueTime() const {
    double ticks = static_cast<double>(frames_) * interval_ * static_cast<double>(ticksPerSecond_);
    return origin_ + static_cast<std::uint64_t>(std::llround(ticks));
}

}  // namespace lumi
