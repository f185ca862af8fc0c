#pragma once

#include <vector>

#include "data/LevelFile.h"

namespace lumidrift {

// The levels built into the game, read once from the embedded levels file,
// by category id and level id. Levels whose map has not been designed yet
// are absent.
const LevelFile& builtInLevelFile();

inline const std::vector<LevelEntry>& builtInMaps() {
    return builtInLevelFile().levels;
}

}  // namespace lumidrift
