#pragma once

#include <cstddef>

namespace lumi {
class Node;
}

namespace lumidrift::testing {

// What memory tests watch over many visits of a screen.

// The node and everything below it.
std::size_t nodesUnder(const lumi::Node* node);
// The bytes the C library's allocator has handed out and not had back.
std::size_t heapInUse();

}  // namespace lumidrift::testing
