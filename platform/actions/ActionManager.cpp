#include "platform/actions/ActionManager.h"

#include <algorithm>

#include "platform/nodes/Node.h"

namespace lumi {

Action* ActionManager::addAction(ActionPtr action, Node* target) {
    if (!action || target == nullptr) {
        return nullptr;
    }
    if (!action->isStopped() || holds(action.get())) {
        action = action->clone();
    }
    action->start(target);
    entries_.push_back({target, action});
    return action.get();
}

bool ActionManager::holds(const Action* action) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [action](const Entry& entry) { return entry.action.get() == action; });
}

void ActionManager::erase(const Action* action) {
    std::erase_if(entries_, [action](const Entry& entry) { return entry.action.get() == action; });
}

void ActionManager::removeAction(Action* action) {
    if (action != nullptr && holds(action)) {
        action->stop();
        erase(action);
    }
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    std::vector<ActionPtr> removed;
    for (const Entry& entry : entries_) {
        if (entry.target == target) {
            removed.push_back(entry.action);
        }
    }
    std::erase_if(entries_, [target](const Entry& entry) { return entry.target == target; });
    for (const ActionPtr& action : removed) {
        action->stop();
    }
}

std::size_t ActionManager::numberOfActionsOnTarget(const Node* target) const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(),
                      [target](const Entry& entry) { return entry.target == target; }));
}

void ActionManager::removeAll() {
    for (const Entry& entry : entries_) {
        entry.action->stop();
    }
    entries_.clear();
}

void ActionManager::update(double dt) {
    // The copy keeps every action of this frame alive while call-backs add and
    // remove entries.
    std::vector<Entry> snapshot = entries_;
    for (const Entry& entry : snapshot) {
        // A stopped action has left the list already.
        if (entry.action->isStopped() || !entry.target->isRunning()) {
            continue;
        }
        entry.action->step(dt);
        if (entry.action->isDone() && !entry.action->isStopped()) {
            entry.action->stop();
            erase(entry.action.get());
        }
    }
}

}  // namespace lumi
