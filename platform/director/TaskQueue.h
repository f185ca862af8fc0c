#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace lumi {

// Work put off to a later frame. A task runs at the start of the frame after
// the one in which it was queued, never in the same frame. Everything here
// runs on the main thread (tasks are queued by handlers, updates and actions),
// so there is no lock, and tasks must not be queued from another thread.
class TaskQueue {
  public:
    void perform(std::function<void()> task);
    // Runs the tasks queued before the given frame began.
    void runTasksFor(std::uint64_t frame);
    void setCurrentFrame(std::uint64_t frame) { currentFrame_ = frame; }

  private:
    struct Task {
        std::uint64_t queuedInFrame;
        std::function<void()> function;
    };
    std::vector<Task> tasks_;
    std::uint64_t currentFrame_ = 0;
};

}  // namespace lumi
