#pragma once

#include <cstdint>
#include <string>

#include "data/CategoryTable.h"

namespace lumidrift {

// What a generated map is to be: a level of a category, the special kinds it
// may hold and those it must, about how many moves its solution walk takes,
// how many circles the walk passes and crosses its trail after, and how
// sparse the walls off the walk are: at most one for so many cells.
struct MapPlan {
    const CategoryRow* row;
    int levelId;
    std::string kinds;
    std::string required;
    int runs;
    int circlesOnWalk = 0;
    int cellsPerDecoy = 12;
};

// The special kinds the category's table lets a level hold.
std::string allowedSpecials(const CategoryRow& row, int levelId);

// A map drawn round a solution walk: the level's size, only the plan's
// kinds, one target, the start cell floor, no teleport or two. The same plan
// and seed always give the same map, on every machine.
std::string generateMap(const MapPlan& plan, std::uint32_t seed);

}  // namespace lumidrift
