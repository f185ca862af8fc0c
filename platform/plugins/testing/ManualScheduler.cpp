#include "platform/plugins/testing/ManualScheduler.h"

#include <algorithm>

namespace lumi {
namespace {

// Sixty steps of 1/60 s add up to a hair under or over one second; a task due
// at one second must still run on the sixtieth frame.
constexpr double dueSlack = 1e-9;

}  // namespace

DelayScheduler ManualScheduler::scheduler() {
    return [this](float seconds, std::function<void()> task) {
        tasks_.push_back(Task{now_ + seconds, scheduled_++, std::move(task)});
    };
}

void ManualScheduler::advance(double seconds) {
    double until = now_ + seconds;
    for (;;) {
        auto next =
            std::min_element(tasks_.begin(), tasks_.end(), [](const Task& a, const Task& b) {
                return a.due < b.due || (a.due == b.due && a.order < b.order);
            });
        if (next == tasks_.end() || next->due > until + dueSlack) {
            break;
        }
        Task task = std::move(*next);
        tasks_.erase(next);
        now_ = std::max(now_, task.due);
        task.run();
    }
    now_ = until;
}

void ManualScheduler::stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        advance(frameSeconds);
    }
}

}  // namespace lumi
