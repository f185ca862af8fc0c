#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/KeyValueStore.h"
#include "engine/MoveEngine.h"
#include "tools/levels/LevelChoice.h"

namespace lumidrift {

// What both ways of replaying share: the command line they read, the player
// they start as, and the line they print for each input.

// A player's input: one of the four swipes, or a release of the undo button.
struct ReplayInput {
    std::string word;
    std::optional<Direction> swipe;
};

struct ReplayRequest {
    ChosenLevel level;
    int undos = 5;
    bool swipeToUndo = true;
    std::vector<ReplayInput> inputs;
};

// Reads "LEVEL [--undos N] [--swipe-to-undo on|off] INPUT...". Throws UsageError.
ReplayRequest takeReplayRequest(std::vector<std::string> arguments);

// A player with the request's stock and switch, who has never seen the hint
// and has solved every level before this one but not this one.
void seedPlayer(KeyValueStore& settings, const ReplayRequest& request);

// The line printed after one input has come to rest.
std::string replayLine(const std::string& input, const MoveEngine& engine, bool won,
                       nlohmann::ordered_json sounds, nlohmann::ordered_json popups);

// The one-line message of an input whose chain of moves never ends; its
// number counts from 0.
void reportEndlessChain(std::ostream& err, std::size_t index, const std::string& word);

}  // namespace lumidrift
