#include "app/services/GameTimers.h"

#include "platform/director/Director.h"

namespace lumidrift {

void runAfter(float seconds, std::function<void()> task) {
    // The main-thread queue runs once a frame, so the wait is counted down a
    // frame at a time; no screen's node has to live that long.
    lumi::Director::getInstance().performInMainThread([seconds, task = std::move(task)]() mutable {
        float left = seconds - lumi::Director::getInstance().getAnimationInterval();
        if (left <= 1e-4f) {
            task();
        } else {
            runAfter(left, std::move(task));
        }
    });
}

}  // namespace lumidrift
