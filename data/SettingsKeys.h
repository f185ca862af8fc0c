#pragma once

#include <string>
#include <string_view>

namespace lumidrift {

// Every key the game keeps in the settings store. Keys are case-sensitive and
// used exactly as written; a missing key reads as false or 0.
namespace settings_keys {

// Boolean: the first-launch defaults have been written.
inline constexpr std::string_view kFirstOpen = "first_open";
// Integer: the undo stock the player may still spend.
inline constexpr std::string_view kNumOfUndo = "num_of_undo";
// Boolean: sound and music are audible.
inline constexpr std::string_view kSoundOn = "sound_on";
// Boolean: a swipe back along the trail takes the newest move back.
inline constexpr std::string_view kSwipeToUndo = "swipe_to_undo";
// Boolean: the one-time hint about swiping back to undo has been shown.
inline constexpr std::string_view kFirstSwipeUndo = "first_swipe_undo";
// Integers: the local date of the last daily bonus, as the C library's
// broken-down time gives it (years since 1900, month from 0, day from 1).
inline constexpr std::string_view kSavedYear = "saved_year";
inline constexpr std::string_view kSavedMon = "saved_mon";
inline constexpr std::string_view kSavedDay = "saved_day";
// Integer per category: the highest level id solved there. The category's
// name follows the prefix directly, spaces and case kept.
inline constexpr std::string_view kUnlockLevelCategoryPrefix = "unlock_level_category_";

inline std::string progressKey(std::string_view categoryName) {
    return std::string(kUnlockLevelCategoryPrefix) + std::string(categoryName);
}

}  // namespace settings_keys

}  // namespace lumidrift
