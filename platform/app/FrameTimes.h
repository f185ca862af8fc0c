#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/director/FrameMarks.h"

namespace lumi {

// Each frame's start and end on the steady clock, for a benchmark of what a
// player feels: kept in memory while the game runs, so that taking them
// touches no disk, and written out once when the run ends. Off unless the
// environment names a file in LUMIDRIFT_FRAME_TIMES.
class FrameTimes {
  public:
    static constexpr const char* environmentName = "LUMIDRIFT_FRAME_TIMES";

    // Null when the environment names no file.
    static std::unique_ptr<FrameTimes> fromEnvironment();
    explicit FrameTimes(std::string path) : path_(std::move(path)) {}

    void frameStarted() { started_ = now(); }
    void frameEnded() { frames_.push_back({started_, now(), marks_.take()}); }
    // One line a frame, "START END" in nanoseconds of the steady clock (the
    // system's monotonic clock, which other processes can read too), then
    // the frame's marks (FrameMarks), a word each. A failure is reported on
    // stderr; the game's own result stands.
    void write() const;

    // The clock the times are on, for whoever compares them with its own.
    static std::int64_t now() {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

  private:
    struct Frame {
        std::int64_t start;
        std::int64_t end;
        std::string marks;
    };
    std::string path_;
    std::int64_t started_ = 0;
    FrameMarks::Recording marks_;
    std::vector<Frame> frames_;
};

}  // namespace lumi
