/*
 * Hands out turns from one program-wide count and clears what is kept for a departing node.
 */
#include "platform/nodes/Stage.h"

#include "platform/actions/ActionManager.h"

namespace lumi {

void Stage::forget(const Node* node) const {
    actions_.removeAllActionsFromTarget(node);
    if (forgetListeners_) {
        forgetListeners_(node);
    }
}

std::uint64_t Stage::nextTurn() {
    static std::uint64_t turns = 0;
    // The first turn is 1.
    return ++turns;
}

}  // namespace lumi
