#pragma once

#include <cstddef>

namespace lumi {
class Node;
}

namespace lumidrift::testing {

// What memory tests watch over many visits of a screen.

// The node and everything below it.
std::size_t nodesUnder(const lumi::Node* node);
// The bytes of this process in memory, as the kernel counts them: the same
// figure in every build, whichever allocator the build links. Throws
// std::runtime_error when /proc cannot tell.
std::size_t residentBytes();

}  // namespace lumidrift::testing
