#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "benchmarks/feel/WinsScript.h"

namespace lumidrift::feel {

// One frame's work as the game's frame-time log gives it, in nanoseconds of
// the monotonic clock: from the end of the wait for it to the end of its
// drawing; and whether a notice went up in it.
struct FrameTime {
    std::int64_t start = 0;
    std::int64_t end = 0;
    bool notice = false;
};

// Reads the log the run loop writes; throws with a one-line message when the
// file is not a regular file, is larger than any session makes, or a line is
// not two counts and the frame's marks.
std::vector<FrameTime> readFrameTimes(const std::filesystem::path& file);

// What one run of the session gives, in milliseconds. Frame n is the game's
// frame at n/60 s on its clock, so the same frame of two runs did the same
// work.
struct RunFigures {
    // The longest frame from the first swipe to the share, and the median one.
    double worstFrame = 0;
    double normalFrame = 0;
    // The game time of that longest frame, in seconds, to find it in the
    // script.
    double worstFrameAt = 0;
    // A win's frame: the longest within two frames of the dot reaching the
    // target (it stores the win), the median over the wins.
    double winFrame = 0;
    // The longest of the share's frames, from the tap to the one its notice
    // goes up in, and how many frames after the tap it and the notice came.
    double shareFrame = 0;
    int shareFrameAfter = 0;
    int noticeAfter = 0;
    // The refreshes of a 60 Hz screen missed from the first swipe on: a frame
    // of 17 to 33 ms misses one, 34 to 50 ms two, and so on.
    int droppedFrames = 0;
    // The game time of the first frame that missed one, in seconds; -1 if
    // none did.
    double firstDropAt = -1;
    // From the end of the last frame to the process's exit.
    double exit = 0;
};

// exitedAt: when the process had exited, on the same clock as the frames.
// Throws when the game ended before the share, or no notice followed it.
RunFigures figuresOf(const std::vector<FrameTime>& frames, const WinsScript& script,
                     std::int64_t exitedAt);

}  // namespace lumidrift::feel
