#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "data/AllLevel.h"
#include "data/CategoryTable.h"

namespace lumidrift {

// The checks the built-in data must pass. Nothing checks them while the game
// runs; the level tools and the tests do. Each problem is a short sentence.

// One level against the shape every map has (rows x columns characters, one
// target, a floor start cell in the bottom-left corner, no teleport or two)
// and against its category's table (size for its id, characters used, no
// tile before the level that brings it in, a key and a lock where the
// category is about them).
std::vector<std::string> findLevelProblems(const Level& level, const CategoryRow& row);

// The catalogue against the category table: the lines of the levels file
// read, the categories in order with their ids and names, in each the level
// ids rising within its count and, once it is full, every tile of its set
// used; and no two levels with the same map.
std::vector<std::string> findCatalogueProblems(const AllLevel& catalogue);

// How many levels of the category table the catalogue does not hold yet.
std::size_t countMissingLevels(const AllLevel& catalogue);

}  // namespace lumidrift
