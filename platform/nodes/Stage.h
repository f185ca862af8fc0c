#pragma once

#include <cstdint>
#include <functional>
#include <utility>

namespace lumi {

class ActionManager;
class Node;
class Scheduler;

// What the nodes of a shown scene run through: the manager of their actions,
// the scheduler of their updates, and the lists above this floor that must
// forget a node leaving the engine (its touch and key listeners). The director
// owns the one stage and hands it to each scene it shows; a node takes it from
// its parent as it enters, or from the dispatcher a listener is registered
// with. So no node reaches for a global, and a tree built before it is shown
// (a screen's intro started in its init) needs no stage until then: what its
// nodes start meanwhile waits in them, each start on its turn, and goes on the
// stage in that order when they join it. The stage outlives the nodes on it:
// its owner retires its scenes and drains the pool before it goes.
class Stage {
  public:
    using ListenerForgetter = std::function<void(const Node* node)>;

    Stage(ActionManager& actions, Scheduler& scheduler, ListenerForgetter forgetListeners)
        : actions_(actions), scheduler_(scheduler), forgetListeners_(std::move(forgetListeners)) {}
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    ActionManager& actions() const { return actions_; }
    Scheduler& scheduler() const { return scheduler_; }
    // Drops the actions and the listeners kept for a node that leaves the
    // engine.
    void forget(const Node* node) const;

    // The next turn of the program's one count of starts: actions and updates
    // take their order from it, on stage or off.
    static std::uint64_t nextTurn();

  private:
    ActionManager& actions_;
    Scheduler& scheduler_;
    ListenerForgetter forgetListeners_;
};

}  // namespace lumi
