/*
 * Stamps each task with the current frame and runs it once a later frame is given.
 */
#include "platform/director/TaskQueue.h"

namespace lumi {

void TaskQueue::perform(std::function<void()> task) {
    tasks_.push_back({currentFrame_, std::move(task)});
}

void TaskQueue::runTasksFor(std::uint64_t frame) {
    std::vector<Task> due;
    std::vector<Task> later;
    for (Task& task : tasks_) {
        (task.queuedInFrame < frame ? due : later).push_back(std::move(task));
    }
    // Done before any task runs, so that a task may call perform: it adds to tasks_ while only due
    // is walked.
    tasks_.swap(later);
    for (Task& task : due) {
        task.function();
    }
}

}  // namespace lumi
