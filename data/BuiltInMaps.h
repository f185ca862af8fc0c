#pragma once

#include <string_view>
#include <vector>

namespace lumidrift {

// The map strings built into the game, by category id and level id, in
// catalogue order. Levels whose map has not been designed yet are absent.
struct BuiltInMap {
    int category;
    int level;
    int rows;
    int columns;
    std::string_view map;
};

const std::vector<BuiltInMap>& builtInMaps();

}  // namespace lumidrift
