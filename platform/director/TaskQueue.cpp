#include "platform/director/TaskQueue.h"

namespace lumi {

void TaskQueue::perform(std::function<void()> task) {
    std::lock_guard lock(mutex_);
    tasks_.push_back({currentFrame_, std::move(task)});
}

void TaskQueue::setCurrentFrame(std::uint64_t frame) {
    std::lock_guard lock(mutex_);
    currentFrame_ = frame;
}

void TaskQueue::runTasksFor(std::uint64_t frame) {
    std::vector<Task> due;
    {
        std::lock_guard lock(mutex_);
        std::vector<Task> later;
        for (Task& task : tasks_) {
            (task.queuedInFrame < frame ? due : later).push_back(std::move(task));
        }
        tasks_.swap(later);
    }
    for (Task& task : due) {
        task.function();
    }
}

void TaskQueue::clear() {
    std::lock_guard lock(mutex_);
    tasks_.clear();
}

}  // namespace lumi
