#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace lumi {

// Work handed to the main thread. A task runs at the start of the frame after
// the one in which it was queued, never in the same frame; tasks may be queued
// from any thread.
class TaskQueue {
  public:
    void perform(std::function<void()> task);
    // Runs the tasks queued before the given frame began.
    void runTasksFor(std::uint64_t frame);
    void clear();
    void setCurrentFrame(std::uint64_t frame);

  private:
    struct Task {
        std::uint64_t queuedInFrame;
        std::function<void()> function;
    };
    std::mutex mutex_;
    std::vector<Task> tasks_;
    std::uint64_t currentFrame_ = 0;
};

}  // namespace lumi
