#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/Geometry.h"

// Launches of the real program that play, win, take back, take the daily
// bonus and watch the ad, each with what its events do to the settings file,
// for a test that kills the program in the middle of them.
namespace lumidrift::kills {

using Settings = nlohmann::json;

// One event as the settings file sees it: the keys it changes.
struct Step {
    std::string name;
    std::function<void(Settings&)> apply;
};

// The script dumps mark k ("marks/k.json") just before the input that sets
// off group k, so a mark on disk says that everything before it is done.
// Group 0 runs at start-up, before the first mark; the last mark comes after
// every write of the round. The settings are written behind the game's back:
// a round whose marks are saved sends the game to the background just before
// each, which waits for the writer, so that a mark on disk says that the
// writes before it are on disk too. In the other rounds any state since the
// launch may still be the file's when the round is killed.
struct Round {
    std::string name;
    std::vector<std::string> args;
    std::string script;
    std::vector<std::vector<Step>> groups;
    bool savedAtMarks = true;

    int lastMark() const { return static_cast<int>(groups.size()); }
};

// Where the play screen's buttons are at the frame the rounds use, found by
// looking at the running program.
struct Places {
    lumi::Vec2 buyUndo;
    lumi::Vec2 closeAd;
};

inline constexpr const char* frameSize = "160x284";

// The title screen on a day: the first launch's defaults and the daily bonus,
// which the script answers. `held` is the file the round starts from.
Round dayRound(std::chrono::year_month_day today, const Settings& held);

// A level of "The Start" opened directly: the ad watched, a move taken back,
// the level solved. `held` is the file the round starts from.
Round levelRound(int level, const Settings& held, const Places& places);
inline constexpr int levelsPlayed = 6;

// The levels of "The Start" from `first` to the last one the rounds know,
// each solved as soon as it lets the dot move and left by "Next" at once:
// wins in quick succession, with no wait for the writer.
Round burstRound(int first);

// The settings the file may hold when the round is killed after `mark` and
// before the next one: the state before the group in flight (before group 0
// where marks are not saved), and after each event from there on. Keys
// holding 0 or false are left out: they read the same as missing ones.
std::vector<Settings> statesWhileInFlight(const Round& round, Settings held, int mark);

Settings withoutDefaults(const Settings& settings);

int progressOf(const Settings& settings);

}  // namespace lumidrift::kills
