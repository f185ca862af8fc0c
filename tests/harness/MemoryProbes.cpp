/*
 * Counts the nodes of a tree by recursion and reads this process's resident memory from Linux's
 * /proc.
 */
#include "tests/harness/MemoryProbes.h"

#include <unistd.h>

#include <fstream>
#include <stdexcept>

#include "platform/nodes/Node.h"

namespace lumidrift::testing {

std::size_t nodesUnder(const lumi::Node* node) {
    // Starts at 1 for the node itself, so a leaf counts 1; the node must not be null.
    std::size_t count = 1;
    for (const lumi::Node* child : node->getChildren()) {
        count += nodesUnder(child);
    }
    return count;
}

std::size_t residentBytes() {
    // statm's second figure: the pages of this process in memory.
    std::ifstream statm("/proc/self/statm");
    std::size_t total = 0;
    std::size_t resident = 0;
    if (!(statm >> total >> resident) || resident == 0) {
        throw std::runtime_error("cannot read the resident size from /proc/self/statm");
    }
    // The kernel counts in pages: 500 pages of 4096 bytes are 2,048,000 bytes.
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace lumidrift::testing
