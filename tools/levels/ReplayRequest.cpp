/*
 * Turns a replay's command line into a request, seeds a player's settings from it and builds the
 * line printed for an input. The level and the options are taken out of the arguments first,
 * because every word then left is read as an input. All words are checked before the request is
 * returned, so a bad one throws before anything is played.
 */
#include "tools/levels/ReplayRequest.h"

#include <ostream>

#include "data/SettingsKeys.h"
#include "engine/UndoStock.h"
#include "tools/levels/CompactJson.h"
#include "util/CommandLine.h"
#include "util/UsageError.h"

namespace lumidrift {

namespace {

std::vector<ReplayInput> parseInputs(const std::vector<std::string>& words) {
    std::vector<ReplayInput> inputs;
    for (const std::string& word : words) {
        // An empty swipe stands for undo, the only other word let through, and the replay loop
        // tells the two kinds of input apart by it.
        std::optional<Direction> swipe = parseDirection(word);
        if (!swipe && word != "undo") {
            throw UsageError("unknown input '" + word + "': use up, down, left, right or undo");
        }
        inputs.push_back({word, swipe});
    }
    return inputs;
}

int parseUndos(const std::optional<std::string>& text) {
    if (!text) {
        return 5;
    }
    // Zero and kMaxNumOfUndo itself are both accepted; -1 or a text that is not a whole number
    // throws.
    std::optional<int> value = parseWhole<int>(*text);
    // Refused rather than clamped: a replay with another stock than the one
    // asked for would print results the user did not ask about.
    if (!value || *value < 0 || *value > kMaxNumOfUndo) {
        throw UsageError("--undos wants a whole number from 0 to " + std::to_string(kMaxNumOfUndo) +
                         ", not '" + *text + "'");
    }
    return *value;
}

bool parseSwitch(const std::optional<std::string>& text) {
    // Leaving the option out means on, the same as the default in ReplayRequest. Words other than
    // on and off throw, rather than count as one of them.
    if (!text || *text == "on") {
        return true;
    }
    if (*text != "off") {
        throw UsageError("--swipe-to-undo wants on or off, not '" + *text + "'");
    }
    return false;
}

nlohmann::ordered_json trailLines(const Trail& trail) {
    nlohmann::ordered_json lines = nlohmann::ordered_json::array();
    for (const MyLine& line : trail.lines()) {
        // Five numbers to a line: a line from row 5, column 0 to row 2, column 0 with an active
        // count of 1 becomes [5,0,2,0,1].
        lines.push_back({line.fromIndex.row, line.fromIndex.column, line.toIndex.row,
                         line.toIndex.column, line.activeCount});
    }
    return lines;
}

nlohmann::ordered_json boardCodes(const Board& cells) {
    nlohmann::ordered_json board = nlohmann::ordered_json::array();
    for (int row = 0; row < cells.rows(); ++row) {
        nlohmann::ordered_json codes = nlohmann::ordered_json::array();
        for (int column = 0; column < cells.columns(); ++column) {
            codes.push_back(std::string(codeText(cells.code({row, column}))));
        }
        board.push_back(std::move(codes));
    }
    return board;
}

}  // namespace

ReplayRequest takeReplayRequest(std::vector<std::string> arguments) {
    ReplayRequest request{takeLevelChoice(arguments), 5, true, {}};
    request.undos = parseUndos(takeOption(arguments, "undos"));
    request.swipeToUndo = parseSwitch(takeOption(arguments, "swipe-to-undo"));
    // Has to come after both options are taken and before the inputs are parsed, or a mistyped
    // option would be reported as an unknown input.
    rejectUnknownOptions(arguments);
    request.inputs = parseInputs(arguments);
    return request;
}

void seedPlayer(KeyValueStore& settings, const ReplayRequest& request) {
    const LevelIdentity& level = request.level.identity;
    settings.setInt(settings_keys::kNumOfUndo, request.undos);
    settings.setBool(settings_keys::kSwipeToUndo, request.swipeToUndo);
    // Progress is stored as the number of the level before: a replay of level 7 stores 6, one of
    // level 1 stores 0.
    settings.setInt(settings_keys::progressKey(level.categoryName), level.levelId - 1);
}

std::string replayLine(const std::string& input, const MoveEngine& engine, bool won,
                       nlohmann::ordered_json sounds, nlohmann::ordered_json popups) {
    // An ordered object prints its keys as they were inserted, so the order of the assignments
    // below is the order in the output.
    nlohmann::ordered_json line;
    line["input"] = input;
    line["dot"] = {engine.dotCell().row, engine.dotCell().column};
    line["lines"] = trailLines(engine.trail());
    line["board"] = boardCodes(engine.board());
    line["undos"] = engine.numOfUndo();
    line["won"] = won;
    line["sounds"] = std::move(sounds);
    line["popups"] = std::move(popups);
    return compactJson(line);
}

void reportEndlessChain(std::ostream& err, std::size_t index, const std::string& word) {
    // The index 2 is reported as input 3.
    err << "lumidrift-levels: input " << index + 1 << " (" << word
        << ") sets off a chain of moves that never ends\n";
}

}  // namespace lumidrift
