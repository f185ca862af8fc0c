#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

#include "platform/actions/Action.h"

namespace lumi {

class Node;

// Steps the running actions of every node, once a frame, in the order they
// started. Actions added or removed during a step (by a call-back) take effect
// safely: removed ones stop at once; added ones take their first step in the
// same frame, with the part of it left after the moment they were started, so
// a move started when another ends carries on from where that one stopped.
class ActionManager {
  public:
    // Starts the action on the node now; it steps while the node is running.
    // An action already bound to another node runs as a fresh copy.
    Action* addAction(ActionPtr action, Node* target);
    // Takes over an action its node started before it was on stage: started
    // then, on the stage's turn given, with the part of the frame left at
    // that moment. It steps among the others in the order of its turn.
    void adopt(ActionPtr action, Node* target, std::uint64_t turn, double timeLeft);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(const Node* target);
    std::size_t numberOfActionsOnTarget(const Node* target) const;
    void removeAll();

    void update(double dt);

  private:
    struct Entry {
        Node* target;
        ActionPtr action;
        // Its turn: tells this run of the action from a later one of the same
        // object, and orders the list.
        std::uint64_t serial;
    };
    using Entries = std::list<Entry>;
    // A step owed to one run of an action, with its time.
    struct Due {
        ActionPtr action;
        std::uint64_t serial;
        double dt;
    };

    void enter(Entry entry, double timeLeft);
    void step(const Due& due);
    void stepStartedDuringUpdate();
    ActionPtr erase(const Action* action);

    Entries entries_;
    // Both indexes let an action or a node leave without a search of the rest.
    std::unordered_map<const Action*, Entries::iterator> byAction_;
    std::unordered_map<const Node*, std::vector<const Action*>> byTarget_;
    bool updating_ = false;
    // Actions started during update, with the time left in the frame for them.
    std::vector<Due> started_;
};

}  // namespace lumi
