#include "platform/director/Scheduler.h"

#include <algorithm>

#include "platform/nodes/Node.h"

namespace lumi {

void Scheduler::add(Node* node) {
    nodes_.push_back(node);
}

void Scheduler::remove(Node* node) {
    std::erase(nodes_, node);
}

void Scheduler::update(float dt) {
    std::vector<Node*> snapshot = nodes_;
    for (Node* node : snapshot) {
        // Nodes are only deleted between frames, so the pointer is valid; the
        // flag says whether it still wants updates.
        if (node->isUpdateScheduled() && node->isRunning()) {
            node->update(dt);
        }
    }
}

}  // namespace lumi
