#pragma once

#include <cstdint>

namespace lumi {

// Decides how long to wait for the next frame on a tick counter. Frame n is
// due n intervals after the pacer's origin, computed afresh each time, so
// rounding never adds up to drift. A frame that is late keeps the schedule;
// one that is more than a whole interval late starts a new schedule from now
// rather than rushing through frames to catch up.
class FramePacer {
  public:
    explicit FramePacer(std::uint64_t ticksPerSecond) : ticksPerSecond_(ticksPerSecond) {}

    // Called at the end of each frame: the ticks to wait from now on.
    std::uint64_t ticksToWait(std::uint64_t now, double intervalSeconds);

  private:
    void restart(std::uint64_t now, double intervalSeconds);
    std::uint64_t dueTime() const;

    std::uint64_t ticksPerSecond_;
    bool started_ = false;
    double interval_ = 0;
    std::uint64_t origin_ = 0;
    std::uint64_t frames_ = 0;
};

}  // namespace lumi
