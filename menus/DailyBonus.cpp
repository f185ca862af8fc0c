/*
 * Keeps the undo stock and the last bonus day as plain entries of the store it is given. isNewDay
 * has to be asked before storeBonusDay, which overwrites the date it compares with.
 */
#include "menus/DailyBonus.h"

#include "data/SettingsKeys.h"
#include "engine/UndoStock.h"

namespace lumidrift {

namespace keys = settings_keys;

void writeFirstLaunchDefaults(KeyValueStore& store) {
    // Once the flag is set, later launches keep the player's own stock and choices.
    if (store.getBool(keys::kFirstOpen)) {
        return;
    }
    store.setInt(keys::kNumOfUndo, 0);
    store.setBool(keys::kFirstOpen, true);
    store.setBool(keys::kSwipeToUndo, true);
    store.setBool(keys::kSoundOn, true);
}

void repairUndoStock(KeyValueStore& store) {
    if (store.getInt(keys::kNumOfUndo) < 0) {
        store.setInt(keys::kNumOfUndo, 0);
    }
}

bool isNewDay(const KeyValueStore& store, const LocalDate& today) {
    LocalDate saved{store.getInt(keys::kSavedYear), store.getInt(keys::kSavedMon),
                    store.getInt(keys::kSavedDay)};
    return isLaterDay(today, saved);
}

void storeBonusDay(KeyValueStore& store, const LocalDate& today) {
    store.setInt(keys::kSavedYear, today.year);
    store.setInt(keys::kSavedMon, today.month);
    store.setInt(keys::kSavedDay, today.day);
}

void grantDailyBonus(KeyValueStore& store) {
    // Summed in 64 bits, so a stock near the 32-bit limit is clamped rather than overflowing.
    std::int64_t stock = store.getInt(keys::kNumOfUndo);
    store.setInt(keys::kNumOfUndo, clampedNumOfUndo(stock + kDailyBonusUndos));
}

}  // namespace lumidrift
