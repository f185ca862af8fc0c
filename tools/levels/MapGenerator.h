#pragma once

#include <cstdint>
#include <string>

#include "data/CategoryTable.h"

namespace lumidrift {

// A random map for a level of a category: its size, only the tiles the
// category has brought in by that level, one target, the start cell floor,
// no teleport or two. The same category, level and seed always give the
// same map, on every machine.
std::string generateMap(const CategoryRow& row, int levelId, std::uint32_t seed);

}  // namespace lumidrift
