#include "tests/harness/MemoryProbes.h"

#include <malloc.h>

#include "platform/nodes/Node.h"

namespace lumidrift::testing {

std::size_t nodesUnder(const lumi::Node* node) {
    std::size_t count = 1;
    for (const lumi::Node* child : node->getChildren()) {
        count += nodesUnder(child);
    }
    return count;
}

std::size_t heapInUse() {
    return mallinfo2().uordblks;
}

}  // namespace lumidrift::testing
