#pragma once

#include <filesystem>

#include <string>
#include <vector>

namespace lumidrift::feel {

// A player's session as a --script: the first levels of the first category
// won one after another with the arrow keys along their shortest solutions,
// each win's "Next" taken with Enter, the last win's picture shared, then a
// quit. Times are on the game clock, so the session plays the same frames in
// a window as headless, however slow the machine.
struct WinsScript {
    std::string text;
    // The game time of the first swipe: the frames before it are start-up
    // and the first level's intro, the same in every run.
    double firstSwipe = 0;
    // When the dot reaches each level's target, by the game's move timings:
    // the frames that store the win.
    std::vector<double> wins;
    // The tap on the last win popup's "Share", and the quit after it.
    double share = 0;
    double quit = 0;
    // The session starts on this category's first level (--start-level).
    int categoryId = 0;
    std::string categoryName;
    // The id of the last level won, which the category's progress then holds.
    int lastLevelId = 0;
};

// Throws when the first category has fewer levels than the wins asked for,
// or one of them has no solution.
WinsScript winsScript(int wins);

// Whether the folder holds the picture the script's share saves there: run
// the game with XDG_CONFIG_HOME at a folder without user-dirs.dirs, so that
// the desktop saves it in the data folder.
bool holdsSharedPicture(const std::filesystem::path& folder);

}  // namespace lumidrift::feel
