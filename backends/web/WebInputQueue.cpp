/*
 * Keeps events in arrival order and scales positions only on handover, so events held back take
 * the next call's ratio.
 */
#include "backends/web/WebInputQueue.h"

#include <utility>

namespace lumi {

namespace {

using Kind = InputEvent::Kind;

bool fingerDown(Kind kind) {
    return kind == Kind::TouchBegan || kind == Kind::TouchMoved;
}

}  // namespace

void WebInputQueue::push(InputEvent event) {
    queued_.push_back(std::move(event));
}

void WebInputQueue::drainInto(std::vector<InputEvent>& events, double cssToFrame) {
    auto next = queued_.begin();
    bool fingerSeen = false;
    for (; next != queued_.end(); ++next) {
        // With begin, move, end queued, the first drain stops here after two events; the next
        // starts with fingerSeen false and lets the end through.
        if (next->kind == Kind::TouchEnded && fingerSeen) {
            break;
        }
        fingerSeen = fingerSeen || fingerDown(next->kind);
        Vec2 css = next->framePosition;
        next->framePosition = {static_cast<float>(css.x * cssToFrame),
                               static_cast<float>(css.y * cssToFrame)};
        events.push_back(std::move(*next));
    }
    queued_.erase(queued_.begin(), next);
}

}  // namespace lumi
