#pragma once

#include "board/CellIndex.h"

namespace lumidrift {

// The dot takes this long for each cell of a move, and a bar grows or
// shrinks over the same time.
inline constexpr double kSecondsPerCell = 0.03;
inline double moveSeconds(int cells) {
    return cells * kSecondsPerCell;
}

// Swipes are accepted again this long after each resolution.
inline constexpr double kReenableSeconds = 0.5;

}  // namespace lumidrift
