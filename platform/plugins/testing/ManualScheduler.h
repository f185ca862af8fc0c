#pragma once

#include <functional>
#include <vector>

#include "platform/plugins/AdPresenter.h"

namespace lumi {

// A delay scheduler on a virtual clock that only moves when a test steps it,
// frame by frame as the game's loop does.
class ManualScheduler {
  public:
    static constexpr double frameSeconds = 1.0 / 60.0;

    // The scheduler to hand to the code under test; it must not outlive this.
    DelayScheduler scheduler();

    // Moves the clock on, running every task that falls due on the way, in
    // the order they fall due (equal times: the order they were scheduled).
    // Tasks scheduled while running run too if they fall due in time.
    void advance(double seconds);
    void stepFrames(int frames);

    double now() const { return now_; }
    std::size_t pendingCount() const { return tasks_.size(); }

  private:
    struct Task {
        double due;
        long order;
        std::function<void()> run;
    };

    std::vector<Task> tasks_;
    double now_ = 0;
    long scheduled_ = 0;
};

}  // namespace lumi
