/*
 * Reads a run's frame-time log into a list of frames and works out the run's figures from it.
 * Script times in seconds are turned into indices into that list, so the log must hold one line
 * for each frame from the game's start. The frames from the first swipe up to the share give the
 * normal and worst figures, those from the share to its notice give the share figure, and dropped
 * frames are counted through to the last frame.
 */
#include "benchmarks/feel/FrameFigures.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

namespace lumidrift::feel {
namespace {

constexpr double kFrameSeconds = 1.0 / 60;
// A day's session at 60 frames a second, with room for its line lengths.
constexpr std::uintmax_t kMaxLogBytes = std::uintmax_t{256} << 20;

double milliseconds(const FrameTime& frame) {
    return static_cast<double>(frame.end - frame.start) / 1e6;
}

std::size_t frameAt(double gameSeconds) {
    return static_cast<std::size_t>(std::ceil(gameSeconds / kFrameSeconds - 1e-6));
}

// Takes a copy because nth_element reorders it. The list must not be empty; for an even count the
// upper middle value is returned.
double medianOf(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// The frame that stores a win comes a frame before or after the one the move
// timings give: an action's end falls on a frame's boundary.
double winFrame(const std::vector<FrameTime>& frames, const std::vector<double>& wins) {
    constexpr std::size_t kFramesAround = 2;
    std::vector<double> longest;
    for (double win : wins) {
        std::size_t at = frameAt(win);
        double cost = 0;
        // The index is unsigned, so the step back is capped at the index itself: a win at frame 1
        // searches frames 0 to 3 instead of wrapping round, and one at frame 30 searches 28 to 32.
        for (std::size_t i = at - std::min(at, kFramesAround);
             i <= at + kFramesAround && i < frames.size(); ++i) {
            cost = std::max(cost, milliseconds(frames[i]));
        }
        longest.push_back(cost);
    }
    return longest.empty() ? 0 : medianOf(longest);
}

std::runtime_error badLog(const std::filesystem::path& file, const std::string& problem) {
    return std::runtime_error("frame times " + file.string() + ": " + problem);
}

}  // namespace

std::vector<FrameTime> readFrameTimes(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        throw badLog(file, "not a regular file (did the game write its frame times?)");
    }
    // On failure file_size returns the largest value of its type, so a file whose size cannot be
    // had is refused here too.
    if (std::filesystem::file_size(file, error) > kMaxLogBytes) {
        throw badLog(file, "larger than any session writes");
    }
    std::ifstream in(file);
    std::vector<FrameTime> frames;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        FrameTime frame;
        if (!(fields >> frame.start >> frame.end) || frame.end < frame.start) {
            throw badLog(file, "line " + std::to_string(frames.size() + 1) +
                                   " is not a frame's start and end");
        }
        // Marks other than the notice are skipped, so the log may carry further ones without
        // breaking this reader.
        for (std::string mark; fields >> mark;) {
            frame.notice = frame.notice || mark == "notice";
        }
        frames.push_back(frame);
    }
    // The loop ends alike at the end of the file and on a read error; this tells a cut-off log
    // from a complete one.
    if (in.bad()) {
        throw badLog(file, "cannot be read");
    }
    return frames;
}

RunFigures figuresOf(const std::vector<FrameTime>& frames, const WinsScript& script,
                     std::int64_t exitedAt) {
    std::size_t first = frameAt(script.firstSwipe);
    std::size_t share = frameAt(script.share);
    // Both conditions matter below: the share must be a valid index, and at least one frame must
    // lie before it, or the median of play would have no values.
    if (frames.size() <= share || share <= first) {
        throw std::runtime_error("the game ended before the share, after " +
                                 std::to_string(frames.size()) + " frames");
    }
    // The search starts at the share's own frame, so a notice that went up during play is not
    // taken for the share's.
    auto notice = std::find_if(frames.begin() + static_cast<std::ptrdiff_t>(share), frames.end(),
                               [](const FrameTime& frame) { return frame.notice; });
    if (notice == frames.end()) {
        throw std::runtime_error("no notice went up after the share: it did not finish");
    }
    std::size_t shareEnd = static_cast<std::size_t>(notice - frames.begin());
    std::vector<double> play;
    RunFigures figures;
    figures.noticeAfter = static_cast<int>(shareEnd - share);
    for (std::size_t i = first; i < frames.size(); ++i) {
        double cost = milliseconds(frames[i]);
        if (i < share) {
            if (cost > figures.worstFrame) {
                figures.worstFrame = cost;
                figures.worstFrameAt = static_cast<double>(i) * kFrameSeconds;
            }
            play.push_back(cost);
        } else if (i <= shareEnd && cost > figures.shareFrame) {
            figures.shareFrame = cost;
            figures.shareFrameAfter = static_cast<int>(i - share);
        }
        // A frame takes up whole refreshes: 40 ms is 2.4 of them, rounded up to 3, which drops 2.
        // The first drop has to be noted before the count is raised, because a count of zero is
        // what marks it as the first.
        int refreshes = static_cast<int>(std::ceil(cost / (kFrameSeconds * 1e3)));
        if (refreshes > 1 && figures.droppedFrames == 0) {
            figures.firstDropAt = static_cast<double>(i) * kFrameSeconds;
        }
        figures.droppedFrames += std::max(0, refreshes - 1);
    }
    figures.normalFrame = medianOf(std::move(play));
    figures.winFrame = winFrame(frames, script.wins);
    figures.exit = static_cast<double>(exitedAt - frames.back().end) / 1e6;
    return figures;
}

}  // namespace lumidrift::feel
