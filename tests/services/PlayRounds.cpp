/*
 * Builds the timed input scripts that are played to the real program, and with each a model of
 * what its events do to the settings file. Script and model are written side by side, so a changed
 * input or mark needs the matching change in the round's groups. The steps edit a JSON object in
 * place and read a missing number as 0. statesWhileInFlight replays them on the settings a round
 * started from and lists what the file may hold after a kill.
 */
#include "tests/services/PlayRounds.h"

#include <cstdio>

#include "data/SettingsKeys.h"

namespace lumidrift::kills {
namespace {

namespace keys = settings_keys;

const std::string stock(keys::kNumOfUndo);
const std::string progress = keys::progressKey("The Start");

// The shortest solutions the level tool's solver gives.
const std::vector<std::vector<std::string>> solutions = {
    {"right", "up"},
    {"up", "right", "down"},
    {"up", "right", "down", "left"},
    {"right", "up", "left", "down"},
    {"right", "up", "left", "up"},
    {"up", "right", "down", "right"},
};

// Makes one script line: 0.5 and "key return" give "0.50 key return" and a line break.
std::string at(double seconds, const std::string& event) {
    char time[32];
    std::snprintf(time, sizeof time, "%.2f ", seconds);
    return time + event + "\n";
}

std::string tapAt(double seconds, lumi::Vec2 point) {
    char event[64];
    std::snprintf(event, sizeof event, "tap %.2f %.2f", point.x, point.y);
    return at(seconds, event);
}

std::string markAt(double seconds, int mark) {
    return at(seconds, "dump marks/" + std::to_string(mark) + ".json");
}

// Back at once, in the same frame: the trip only waits for the writer.
std::string savedMarkAt(double seconds, int mark) {
    // The three lines share one time, so their order in the script is what puts the wait before
    // the dump.
    return at(seconds, "background") + at(seconds, "foreground") + markAt(seconds, mark);
}

// The lambda copies the key and the value, since the step is applied after the arguments here are
// gone.
Step setTo(const std::string& key, const Settings& value) {
    return {key + " = " + value.dump(), [key, value](Settings& s) { s[key] = value; }};
}

Step addToStock(const std::string& why, int change) {
    return {why, [change](Settings& s) { s[stock] = s.value(stock, 0) + change; }};
}

// The date keys hold the C library's broken-down fields.
Settings dateFields(std::chrono::year_month_day day) {
    // Years count from 1900 and months from 0: 2 January 2027 becomes 127, 0 and 2.
    return {{keys::kSavedYear, static_cast<int>(day.year()) - 1900},
            {keys::kSavedMon, static_cast<int>(static_cast<unsigned>(day.month())) - 1},
            {keys::kSavedDay, static_cast<int>(static_cast<unsigned>(day.day()))}};
}

// The first field that differs decides, from year down to day, and equal dates are not later. A
// missing field reads as 0, so settings without a date are earlier than 2027, which is stored as
// 127.
bool isLaterThanSaved(const Settings& today, const Settings& s) {
    auto field = [](const Settings& from, std::string_view key) {
        return from.value(std::string(key), 0);
    };
    std::vector<std::string_view> order = {keys::kSavedYear, keys::kSavedMon, keys::kSavedDay};
    for (std::string_view key : order) {
        if (field(today, key) != field(s, key)) {
            return field(today, key) > field(s, key);
        }
    }
    return false;
}

// The date is compared before it is updated; the other way round the two would be equal and the 5
// undos never added. Both changes sit in one step, so no state with only one of them is ever
// listed. A day that is not later still writes its date, but adds nothing.
Step dailyBonus(std::chrono::year_month_day day) {
    Settings today = dateFields(day);
    return {"the daily bonus and its date", [today](Settings& s) {
                if (isLaterThanSaved(today, s)) {
                    s[stock] = s.value(stock, 0) + 5;
                }
                s.update(today);
            }};
}

// With 2 levels solved, winning level 3 adds one undo and stores 3, while winning level 2 again
// changes nothing. Progress is only ever raised.
Step firstWin(int level) {
    return {"the win's unlock and grant", [level](Settings& s) {
                int solved = s.value(progress, 0);
                if (solved == level - 1) {
                    s[stock] = s.value(stock, 0) + 1;
                }
                if (solved < level) {
                    s[progress] = level;
                }
            }};
}

// The flag set here is the one levelRound reads to tell whether the hint will come up.
Step takeBack() {
    return {"a move taken back", [](Settings& s) {
                s[stock] = s.value(stock, 0) - 1;
                s[std::string(keys::kFirstSwipeUndo)] = true;
            }};
}

std::string isoDate(std::chrono::year_month_day day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return text;
}

// The names are relative, so the program has to be started in the folder that holds round.txt; its
// settings then land in data below it.
std::vector<std::string> commonArgs() {
    return {"--headless", "--frame",   frameSize, "--data-dir", "data",
            "--script",   "round.txt", "--seed",  "7"};
}

}  // namespace

Round dayRound(std::chrono::year_month_day today, const Settings& held) {
    Round round;
    round.name = "the title on " + isoDate(today);
    round.args = commonArgs();
    round.args.insert(round.args.end(), {"--today", isoDate(today)});
    // Enter takes the bonus popup's "Yeah".
    round.script = at(0.5, "key return") + savedMarkAt(0.6, 1) + at(0.7, "quit");
    // Each default is a step of its own, so a kill may leave just the first few. The bonus has to
    // come last: setting the stock to 0 after it would lose the 5.
    std::vector<Step> startUp;
    if (!held.value(std::string(keys::kFirstOpen), false)) {
        startUp = {setTo(stock, 0), setTo(std::string(keys::kFirstOpen), true),
                   setTo(std::string(keys::kSwipeToUndo), true),
                   setTo(std::string(keys::kSoundOn), true)};
    }
    startUp.push_back(dailyBonus(today));
    round.groups = {startUp};
    return round;
}

// Levels count from 1, and at() throws for a level that has no solution listed.
Round levelRound(int level, const Settings& held, const Places& places) {
    const std::vector<std::string>& moves = solutions.at(level - 1);
    Round round;
    round.name = "level " + std::to_string(level);
    round.args = commonArgs();
    round.args.insert(round.args.end(), {"--start-level", "1:" + std::to_string(level)});
    // The "+" button offers the ad, Enter takes "View Ad +1 Undo", and the
    // ad's Close grants the undo.
    std::string& script = round.script;
    script = tapAt(2.5, places.buyUndo) + at(3.0, "key return");
    script += savedMarkAt(3.5, 1) + tapAt(3.5, places.closeAd);
    // This move is made only to be taken back by the z below; the loop then plays the solution
    // from its start.
    script += at(4.5, "key " + moves[0]);
    script += savedMarkAt(5.5, 2) + at(5.5, "key z");
    // The first take-back ever shows a hint; Esc is its "Got it".
    if (!held.value(std::string(keys::kFirstSwipeUndo), false)) {
        script += at(6.5, "key escape");
    }
    double time = 7.0;
    // For level 1 this gives "right" at 7.0, then mark 3 and the winning "up" at 7.8. The time
    // ends at 8.6, so mark 4 comes at 9.6 and the quit at 9.7.
    for (std::size_t i = 0; i < moves.size(); ++i, time += 0.8) {
        if (i + 1 == moves.size()) {
            script += savedMarkAt(time, 3);
        }
        script += at(time, "key " + moves[i]);
    }
    script += savedMarkAt(time + 1.0, 4) + at(time + 1.1, "quit");
    // Group 0 is empty because this round expects no settings change at start-up; the others
    // follow the marks before the ad's Close, the take-back and the winning move.
    round.groups = {{}, {addToStock("the ad's undo", 1)}, {takeBack()}, {firstWin(level)}};
    return round;
}

Round burstRound(int first) {
    Round round;
    round.name = "wins from level " + std::to_string(first);
    round.args = commonArgs();
    round.args.insert(round.args.end(), {"--start-level", "1:" + std::to_string(first)});
    round.savedAtMarks = false;
    // The empty start-up group makes lastMark() 1, the number the first win's mark needs.
    round.groups = {{}};
    // The intro ends at 1.6 s, and a swipe is taken 0.5 s after the last;
    // Enter takes the win popup's "Next", whose screen's intro follows the
    // fade. The last win is followed by the quit as soon as the dot is
    // there, while the writer is most likely still at it.
    double time = 1.7;
    for (int level = first; level <= levelsPlayed; ++level) {
        const std::vector<std::string>& moves = solutions.at(level - 1);
        for (std::size_t i = 0; i < moves.size(); ++i) {
            if (i + 1 == moves.size()) {
                // The mark is numbered before its group is added, which keeps mark k in front of
                // group k. Starting at level 5, the wins get marks 1 and 2 as groups 1 and 2, and
                // the closing mark is 3.
                round.script += markAt(time, round.lastMark());
                round.groups.push_back({firstWin(level)});
            }
            round.script += at(time, "key " + moves[i]);
            time += i + 1 == moves.size() ? 0.35 : 0.55;
        }
        if (level < levelsPlayed) {
            round.script += at(time, "key return");
            time += 2.2;
        }
    }
    round.script += markAt(time, round.lastMark()) + at(time, "quit");
    return round;
}

std::vector<Settings> statesWhileInFlight(const Round& round, Settings held, int mark) {
    // With saved marks, the groups before the mark are surely on disk and are applied without
    // being listed. Otherwise the listing starts at group 0.
    int firstInFlight = round.savedAtMarks ? mark : 0;
    for (int group = 0; group < firstInFlight; ++group) {
        for (const Step& step : round.groups[group]) {
            step.apply(held);
        }
    }
    std::vector<Settings> states = {withoutDefaults(held)};
    // At mark 1 of a level round this lists the state before the ad's undo and the one after it.
    // At the last mark no group is left in flight, so the final entry is the state at the round's
    // end.
    for (int group = firstInFlight; group <= mark && group < round.lastMark(); ++group) {
        for (const Step& step : round.groups[group]) {
            step.apply(held);
            states.push_back(withoutDefaults(held));
        }
    }
    return states;
}

Settings withoutDefaults(const Settings& settings) {
    Settings kept = Settings::object();
    for (const auto& [key, value] : settings.items()) {
        // Both tests are needed, as the JSON library holds 0 and false to be different values.
        // January's month, stored as 0, is dropped too, so compare only settings that have both
        // passed through here.
        if (value != 0 && value != false) {
            kept[key] = value;
        }
    }
    return kept;
}

int progressOf(const Settings& settings) {
    return settings.value(progress, 0);
}

}  // namespace lumidrift::kills
