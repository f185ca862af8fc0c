#pragma once

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/cli/ProgramOptions.h"
#include "app/script/Script.h"
#include "menus/LocalDate.h"
#include "platform/base/Geometry.h"
#include "tools/monkey/Invariants.h"

namespace lumidrift {
class ScriptRunner;
}

namespace lumidrift::monkey {

// How one launch of the game begins: what a log's header says.
struct SessionSetup {
    std::uint32_t random = 0;  // the game's own random draws
    lumi::Size frame{640, 1136};
    std::optional<LevelChoice> start;  // none: the title screen
    LocalDate today;
    std::string settings;  // the settings file at launch; empty: none
};

// The rules to check, made afresh for each launch (some remember the frame
// before), given the settings file they may read.
using InvariantSet = std::function<std::vector<Invariant>(const std::filesystem::path&)>;

struct SessionOptions {
    std::string resourceRoot;          // the folder that holds the game's res/
    std::filesystem::path dataFolder;  // emptied and filled at launch
    bool draw = false;                 // fill pixels, as the headless program does
    InvariantSet invariants = gameInvariants;
    // Rules whose breaking is noted but does not end the session: faults
    // known and being mended, so that the rest can still be checked.
    std::set<std::string> waived;
    // Set (by a signal handler, say) to end the session after its frame.
    const volatile std::sig_atomic_t* stop = nullptr;
};

// Where a session's input comes from: decided as the game goes, or a log.
class InputFeed {
  public:
    virtual ~InputFeed() = default;
    // At the start of each frame, before the runner delivers what is due.
    virtual void beforeFrame(double gameSeconds, ScriptRunner& runner) = 0;
    // Checked after each frame: the session has played what it should.
    virtual bool finished(double gameSeconds) const = 0;
};

struct Failure {
    Broken broken;
    double gameSeconds = 0;
};

// Launches the real game on a headless back end, plays the feed into it
// frame by frame and checks the invariants after every frame, until the game
// quits, the feed has finished, a rule breaks or it is told to stop.
struct SessionResult {
    std::optional<Failure> failure;
    // The first time each waived rule broke.
    std::vector<Failure> waived;
    double lastFrame = 0;
};
SessionResult runSession(const SessionSetup& setup, const SessionOptions& options,
                         std::vector<ScriptEvent> events, InputFeed& feed);

// The settings file as one line of JSON, empty when there is none; what a
// later session starts from.
std::string settingsOf(const std::filesystem::path& dataFolder);

}  // namespace lumidrift::monkey
