/*
 * Raises the stored level only when this win is higher.
 */
#include "engine/LevelCompletion.h"

#include "data/SettingsKeys.h"

namespace lumidrift {

bool recordLevelWin(KeyValueStore& settings, std::string_view categoryName, int levelId) {
    std::string key = settings_keys::progressKey(categoryName);
    int solved = settings.getInt(key);
    if (solved < levelId) {
        settings.setInt(key, levelId);
    }
    // Compares with the value read before the write: after 4, only 5 answers true.
    return levelId == solved + 1;
}

}  // namespace lumidrift
