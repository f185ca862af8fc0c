#include "platform/nodes/Scheduler.h"

#include <algorithm>

#include "platform/nodes/Node.h"

namespace lumi {

void Scheduler::add(Node* node, std::uint64_t turn) {
    auto later =
        std::upper_bound(nodes_.begin(), nodes_.end(), turn,
                         [](std::uint64_t t, const Entry& entry) { return t < entry.turn; });
    nodes_.insert(later, {turn, node});
}

void Scheduler::remove(Node* node) {
    std::erase_if(nodes_, [node](const Entry& entry) { return entry.node == node; });
}

void Scheduler::update(float dt) {
    std::vector<Entry> snapshot = nodes_;
    for (const Entry& entry : snapshot) {
        // Nodes are only deleted between frames, so the pointer is valid; the
        // flag says whether it still wants updates.
        if (entry.node->isUpdateScheduled() && entry.node->isRunning()) {
            entry.node->update(dt);
        }
    }
}

}  // namespace lumi
