#pragma once

#include <cstddef>
#include <vector>

#include "platform/actions/Action.h"

namespace lumi {

class Node;

// Steps the running actions of every node, once a frame. Actions added or
// removed during a step (by a call-back) take effect safely: removed ones stop
// at once, added ones take their first step in the next frame.
class ActionManager {
  public:
    // Starts the action on the node now; it steps while the node is running.
    // An action already bound to another node runs as a fresh copy.
    Action* addAction(ActionPtr action, Node* target);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(const Node* target);
    std::size_t numberOfActionsOnTarget(const Node* target) const;
    void removeAll();

    void update(double dt);

  private:
    struct Entry {
        Node* target;
        ActionPtr action;
    };
    bool holds(const Action* action) const;
    void erase(const Action* action);

    std::vector<Entry> entries_;
};

}  // namespace lumi
