#pragma once

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <set>
#include <string>

#include "tools/monkey/Session.h"

namespace lumidrift::monkey {

struct MonkeyOptions {
    std::string resourceRoot;  // the folder that holds the game's res/
    std::uint64_t seed = 1;
    long long inputs = 10000;
    bool draw = false;
    // Where a failing session's log is written.
    std::filesystem::path failureLog;
    // After a failure, go on with the next launch (logs FILE-2, FILE-3 ...)
    // instead of stopping.
    bool keepGoing = false;
    InvariantSet invariants = gameInvariants;
    // Rules noted but not failed (SessionOptions); the first break of each
    // is logged as FILE-waived-RULE. A replay waives them too, so that a log
    // is replayed with the run's waivers less the rule it shows.
    std::set<std::string> waived;
    // Set to end the run after the frame under way, as if its inputs were
    // spent.
    const volatile std::sig_atomic_t* stop = nullptr;
};

// The game played from a seed: launch after launch (each picks a frame
// size, a day and the title screen or a level, and keeps the settings the
// last one left), until the inputs are spent or an invariant breaks. A
// failure is reported with the seed, and the session's log is written.
// Returns 0 when every invariant held, 1 on a failure.
int playFromSeed(const MonkeyOptions& options, std::ostream& report);

// A log played again: 0 when every invariant held to its end, 1 when one
// broke (reported as when it was found), 2 when the log cannot be read.
int replayLog(const std::string& path, const MonkeyOptions& options, std::ostream& report);

}  // namespace lumidrift::monkey
