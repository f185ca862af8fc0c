#pragma once

#include <cstdint>
#include <vector>

namespace lumidrift {

// The strongly connected components of a directed graph given as each
// node's successors, listed so that every component comes after all the
// components it leads to: the order to work out what a node's future
// holds, its successors first.
std::vector<std::vector<std::uint32_t>> strongComponents(
    const std::vector<std::vector<std::uint32_t>>& successors);

}  // namespace lumidrift
