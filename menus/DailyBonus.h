#pragma once

#include "data/KeyValueStore.h"
#include "menus/LocalDate.h"

namespace lumidrift {

// What the title screen keeps in the settings each time it is built, apart
// from the screen so it can be checked on any store.

inline constexpr int kDailyBonusUndos = 5;

// On the very first launch: no undos yet, swiping back undoes, sound on.
void writeFirstLaunchDefaults(KeyValueStore& store);

// A stock found below zero (a damaged or hand-edited file) is set to none.
void repairUndoStock(KeyValueStore& store);

// Whether today is a later day than the day last stored.
bool isNewDay(const KeyValueStore& store, const LocalDate& today);

// Stored on every launch, also when the clock was set back: the earlier day
// then replaces the later one, and the next real day grants again.
void storeBonusDay(KeyValueStore& store, const LocalDate& today);

// The stock grows by the daily bonus, within its limits.
void grantDailyBonus(KeyValueStore& store);

}  // namespace lumidrift
