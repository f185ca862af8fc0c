#pragma once

#include <algorithm>
#include <cstdint>

namespace lumidrift {

// The undo stock stays within 0 and this wherever it is read, granted or
// stored: far above what play ever earns, and far enough below the integer's
// limit that no grant can wrap it round to a negative stock, which start-up
// would then reset to none.
inline constexpr int kMaxNumOfUndo = 999'999;

// The stock brought within 0 and kMaxNumOfUndo; wide, so that a stored stock
// plus a change cannot overflow on the way.
inline int clampedNumOfUndo(std::int64_t stock) {
    return static_cast<int>(std::clamp<std::int64_t>(stock, 0, kMaxNumOfUndo));
}

}  // namespace lumidrift
