#include "platform/actions/ActionManager.h"

#include <iterator>

#include "platform/nodes/Node.h"
#include "platform/nodes/Stage.h"

namespace lumi {

namespace {

// Actions started by actions started in the same frame are stepped in rounds;
// a chain of call-backs that start one another at no cost in time would never
// end, so after this many rounds the rest waits for the next frame.
constexpr int kMaxRoundsPerFrame = 64;

}  // namespace

Action* ActionManager::addAction(ActionPtr action, Node* target) {
    if (!action || target == nullptr) {
        return nullptr;
    }
    if (byAction_.contains(action.get())) {
        // Stopped by hand, but still on the list until its next step.
        action = action->clone();
    }
    action = startOn(std::move(action), target);
    Action* started = action.get();
    enter({target, std::move(action), Stage::nextTurn()}, FrameMoment::timeLeft());
    return started;
}

void ActionManager::adopt(ActionPtr action, Node* target, std::uint64_t turn, double timeLeft) {
    if (byAction_.contains(action.get())) {
        action = action->clone();
        action->start(target);
    }
    enter({target, std::move(action), turn}, timeLeft);
}

void ActionManager::enter(Entry entry, double timeLeft) {
    // Turns only grow on stage, so an action started there goes at the end;
    // one adopted goes back to its place among the later ones.
    auto at = entries_.end();
    while (at != entries_.begin() && std::prev(at)->serial > entry.serial) {
        --at;
    }
    Entries::iterator placed = entries_.insert(at, std::move(entry));
    byAction_[placed->action.get()] = placed;
    byTarget_[placed->target].push_back(placed->action.get());
    if (updating_) {
        started_.push_back({placed->action, placed->serial, timeLeft});
    }
}

ActionPtr ActionManager::erase(const Action* action) {
    auto found = byAction_.find(action);
    if (found == byAction_.end()) {
        return nullptr;
    }
    Entries::iterator entry = found->second;
    byAction_.erase(found);
    auto onTarget = byTarget_.find(entry->target);
    std::erase(onTarget->second, action);
    if (onTarget->second.empty()) {
        byTarget_.erase(onTarget);
    }
    ActionPtr erased = std::move(entry->action);
    entries_.erase(entry);
    return erased;
}

void ActionManager::removeAction(Action* action) {
    if (ActionPtr removed = erase(action)) {
        removed->stop();
    }
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    auto found = byTarget_.find(target);
    if (found == byTarget_.end()) {
        return;
    }
    std::vector<const Action*> onTarget = found->second;
    std::vector<ActionPtr> removed;
    for (const Action* action : onTarget) {
        removed.push_back(erase(action));
    }
    for (const ActionPtr& action : removed) {
        action->stop();
    }
}

std::size_t ActionManager::numberOfActionsOnTarget(const Node* target) const {
    auto found = byTarget_.find(target);
    return found == byTarget_.end() ? 0 : found->second.size();
}

void ActionManager::removeAll() {
    for (const Entry& entry : entries_) {
        entry.action->stop();
    }
    entries_.clear();
    byAction_.clear();
    byTarget_.clear();
}

void ActionManager::update(double dt) {
    // The copy keeps every action of this frame alive while call-backs add and
    // remove entries.
    std::vector<Due> snapshot;
    snapshot.reserve(entries_.size());
    for (const Entry& entry : entries_) {
        snapshot.push_back({entry.action, entry.serial, dt});
    }
    updating_ = true;
    for (const Due& due : snapshot) {
        step(due);
    }
    stepStartedDuringUpdate();
    updating_ = false;
}

void ActionManager::stepStartedDuringUpdate() {
    for (int round = 0; round < kMaxRoundsPerFrame && !started_.empty(); ++round) {
        std::vector<Due> batch;
        batch.swap(started_);
        for (const Due& due : batch) {
            step(due);
        }
    }
    started_.clear();
}

void ActionManager::step(const Due& due) {
    // A removed action has left the list already (and may be on it again as
    // a new run); one stopped by hand leaves it here.
    auto found = byAction_.find(due.action.get());
    if (found == byAction_.end() || found->second->serial != due.serial) {
        return;
    }
    Action* action = due.action.get();
    if (action->isStopped()) {
        erase(action);
        return;
    }
    if (!action->getTarget()->isRunning()) {
        return;
    }
    action->step(due.dt);
    if (action->isDone() && !action->isStopped()) {
        action->stop();
        erase(action);
    }
}

}  // namespace lumi
