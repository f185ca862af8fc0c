#pragma once

#include <cstdint>
#include <string>

#include "data/CategoryTable.h"

namespace lumidrift {

// A map for a level of a category, drawn round a solution walk of about
// `runs` moves: its size, only the tiles the category has brought in by that
// level, one target, the start cell floor, no teleport or two. The same
// category, level, seed and runs always give the same map, on every machine.
std::string generateMap(const CategoryRow& row, int levelId, std::uint32_t seed, int runs);

}  // namespace lumidrift
