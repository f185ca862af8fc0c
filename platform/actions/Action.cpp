#include "platform/actions/Action.h"

#include <algorithm>

namespace lumi {

namespace {

// Durations and frame steps are single-precision values that do not add up
// exactly; an action this close to its end counts as finished, so that 96
// frames of 1/60 s end a 1.6 s sequence whatever rounding happened on the way.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

ActionPtr startOn(ActionPtr action, Node* target) {
    if (!action->isStopped()) {
        action = action->clone();
    }
    action->start(target);
    return action;
}

void Action::start(Node* target) {
    target_ = target;
}

void IntervalAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
    done_ = false;
}

double IntervalAction::step(double dt) {
    if (done_) {
        return dt;
    }
    elapsed_ += dt;
    if (elapsed_ + kTimeTolerance >= duration_) {
        done_ = true;
        double leftover = std::max(0.0, elapsed_ - duration_);
        FrameMoment end(leftover);
        update(1.0f);
        return leftover;
    }
    update(static_cast<float>(elapsed_ / duration_));
    return 0;
}

void InstantAction::start(Node* target) {
    Action::start(target);
    done_ = false;
}

double InstantAction::step(double dt) {
    if (!done_) {
        done_ = true;
        FrameMoment now(dt);
        execute();
    }
    return dt;
}

}  // namespace lumi
