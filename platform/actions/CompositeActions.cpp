/*
 * Combines actions in order, side by side, in an endless round or along a curve, by passing start,
 * step and stop on to the actions inside. A step takes a span of time and returns the part it had
 * no use for; Sequence feeds that to its next action and RepeatForever to its next round. A
 * call-back run by an inner step may stop the whole composite, so isStopped() is checked right
 * after each inner step, before anything else is stepped or started. Clones clone the inner
 * actions too, so that two runs share no progress.
 */
#include "platform/actions/CompositeActions.h"

#include <algorithm>

namespace lumi {

namespace {

std::vector<ActionPtr> cloneAll(const std::vector<ActionPtr>& actions) {
    std::vector<ActionPtr> copies;
    copies.reserve(actions.size());
    for (const ActionPtr& action : actions) {
        copies.push_back(action->clone());
    }
    return copies;
}

}  // namespace

void Sequence::start(Node* target) {
    Action::start(target);
    current_ = 0;
    if (!actions_.empty()) {
        actions_.front()->start(target);
    }
}

double Sequence::step(double dt) {
    double remaining = dt;
    while (current_ < actions_.size()) {
        // With parts of 0.3 and 0.5 seconds, a step of 0.4 ends the first, which leaves 0.1; the
        // second starts and takes that 0.1 in the same step.
        remaining = actions_[current_]->step(remaining);
        // A call-back in the sequence may have stopped it (removed its node,
        // replaced the scene); nothing more of it may run then.
        if (isStopped()) {
            return 0;
        }
        if (!actions_[current_]->isDone()) {
            return 0;
        }
        ++current_;
        // Started only when reached, so that an action that reads the node's state at its start
        // sees what the one before it left.
        if (current_ < actions_.size()) {
            actions_[current_]->start(getTarget());
        }
    }
    return remaining;
}

ActionPtr Sequence::clone() const {
    return std::make_shared<Sequence>(cloneAll(actions_));
}

double Sequence::getDuration() const {
    double total = 0;
    for (const ActionPtr& action : actions_) {
        total += action->getDuration();
    }
    return total;
}

// Marks the inner actions stopped as well, so that a composite nested in this one, perhaps in the
// middle of its own step, sees it and ends too.
void Sequence::stop() {
    Action::stop();
    for (const ActionPtr& action : actions_) {
        action->stop();
    }
}

void Spawn::start(Node* target) {
    Action::start(target);
    for (const ActionPtr& action : actions_) {
        action->start(target);
    }
}

double Spawn::step(double dt) {
    double leftover = dt;
    for (const ActionPtr& action : actions_) {
        if (action->isDone()) {
            continue;
        }
        double unused = action->step(dt);
        if (isStopped()) {
            return 0;
        }
        // The smallest leftover counts, and an unfinished action leaves none: parts of 0.2 and 0.3
        // seconds stepped by 0.5 leave 0.3 and 0.2, so 0.2 is returned.
        leftover = std::min(leftover, action->isDone() ? unused : 0.0);
    }
    return leftover;
}

bool Spawn::isDone() const {
    return std::all_of(actions_.begin(), actions_.end(),
                       [](const ActionPtr& action) { return action->isDone(); });
}

ActionPtr Spawn::clone() const {
    return std::make_shared<Spawn>(cloneAll(actions_));
}

double Spawn::getDuration() const {
    double longest = 0;
    for (const ActionPtr& action : actions_) {
        longest = std::max(longest, action->getDuration());
    }
    return longest;
}

void Spawn::stop() {
    Action::stop();
    for (const ActionPtr& action : actions_) {
        action->stop();
    }
}

void RepeatForever::start(Node* target) {
    Action::start(target);
    action_->start(target);
}

double RepeatForever::step(double dt) {
    double remaining = dt;
    // An action of no duration would restart without end within one frame;
    // it runs once a frame instead.
    bool timed = action_->getDuration() > 0;
    do {
        remaining = action_->step(remaining);
        if (isStopped()) {
            return 0;
        }
        if (!action_->isDone()) {
            return 0;
        }
        // Restarted before the loop's condition is tested, so that the action is ready for the
        // next frame even when no time remains.
        action_->start(getTarget());
    } while (timed && remaining > 0);
    return 0;
}

void RepeatForever::stop() {
    Action::stop();
    action_->stop();
}

void EaseQuadraticOut::start(Node* target) {
    IntervalAction::start(target);
    inner_->start(target);
}

// The inner action is never stepped, only given the bent progress: 0.5 becomes 0.75, while 0 and 1
// stay as they are.
void EaseQuadraticOut::update(float t) {
    inner_->update(t * (2.0f - t));
}

ActionPtr EaseQuadraticOut::clone() const {
    // The cast relies on the clone of an IntervalAction being an IntervalAction too.
    return create(std::static_pointer_cast<IntervalAction>(inner_->clone()));
}

void EaseQuadraticOut::stop() {
    IntervalAction::stop();
    inner_->stop();
}

}  // namespace lumi
