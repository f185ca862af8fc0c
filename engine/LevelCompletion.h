#pragma once

#include <string_view>

#include "data/KeyValueStore.h"

namespace lumidrift {

// Records the solve of a level in its category's progress key, which holds
// the highest level id solved there and is never lowered. Answers whether
// this was the first solve of the category's next level, which earns the
// player one undo.
bool recordLevelWin(KeyValueStore& settings, std::string_view categoryName, int levelId);

}  // namespace lumidrift
