#include <charconv>
#include <ostream>
#include <string>

#include "data/MemoryKeyValueStore.h"
#include "data/SettingsKeys.h"
#include "engine/InstantPlayer.h"
#include "engine/UndoStock.h"
#include "tools/levels/Commands.h"
#include "tools/levels/CompactJson.h"
#include "tools/levels/LevelChoice.h"
#include "tools/levels/UsageError.h"

namespace lumidrift {

namespace {

// A player's input: one of the four swipes, or a release of the undo button.
struct Input {
    std::string word;
    std::optional<Direction> swipe;
};

// The sounds and popups of one input, by the names replay prints.
class InputLog final : public MoveEvents {
  public:
    nlohmann::ordered_json sounds = nlohmann::ordered_json::array();
    nlohmann::ordered_json popups = nlohmann::ordered_json::array();

    void soundPlayed(Sound sound) override { sounds.push_back(std::string(soundStem(sound))); }
    void popupShown(Popup popup) override { popups.push_back(std::string(popupText(popup))); }
    void levelWon(bool) override { popups.push_back("WIN"); }
};

std::vector<Input> parseInputs(const std::vector<std::string>& words) {
    std::vector<Input> inputs;
    for (const std::string& word : words) {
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
    int value = 0;
    auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    // Refused rather than clamped: a replay with another stock than the one
    // asked for would print results the user did not ask about.
    if (error != std::errc() || end != text->data() + text->size() || value < 0 ||
        value > kMaxNumOfUndo) {
        throw UsageError("--undos wants a whole number from 0 to " + std::to_string(kMaxNumOfUndo) +
                         ", not '" + *text + "'");
    }
    return value;
}

bool parseSwitch(const std::optional<std::string>& text) {
    if (!text || *text == "on") {
        return true;
    }
    if (*text != "off") {
        throw UsageError("--swipe-to-undo wants on or off, not '" + *text + "'");
    }
    return false;
}

nlohmann::ordered_json snapshot(const std::string& input, const MoveEngine& engine, bool won,
                                InputLog& log) {
    nlohmann::ordered_json lines = nlohmann::ordered_json::array();
    for (const MyLine& line : engine.trail().lines()) {
        lines.push_back({line.fromIndex.row, line.fromIndex.column, line.toIndex.row,
                         line.toIndex.column, line.activeCount});
    }
    nlohmann::ordered_json board = nlohmann::ordered_json::array();
    const Board& cells = engine.board();
    for (int row = 0; row < cells.rows(); ++row) {
        nlohmann::ordered_json codes = nlohmann::ordered_json::array();
        for (int column = 0; column < cells.columns(); ++column) {
            codes.push_back(std::string(codeText(cells.code({row, column}))));
        }
        board.push_back(std::move(codes));
    }
    nlohmann::ordered_json line;
    line["input"] = input;
    line["dot"] = {engine.dotCell().row, engine.dotCell().column};
    line["lines"] = std::move(lines);
    line["board"] = std::move(board);
    line["undos"] = engine.numOfUndo();
    line["won"] = won;
    line["sounds"] = std::move(log.sounds);
    line["popups"] = std::move(log.popups);
    return line;
}

}  // namespace

int runReplay(std::vector<std::string> arguments, std::ostream& out, std::ostream& err) {
    LevelChoice level = takeLevelChoice(arguments);
    int undos = parseUndos(takeOption(arguments, "undos"));
    bool swipeToUndo = parseSwitch(takeOption(arguments, "swipe-to-undo"));
    rejectUnknownOptions(arguments);
    std::vector<Input> inputs = parseInputs(arguments);

    // A player with this stock and switch, who has never seen the hint and
    // has solved every level before this one but not this one.
    MemoryKeyValueStore settings;
    settings.setInt(settings_keys::kNumOfUndo, undos);
    settings.setBool(settings_keys::kSwipeToUndo, swipeToUndo);
    settings.setInt(settings_keys::progressKey(level.identity.categoryName),
                    level.identity.levelId - 1);

    InputLog log;
    InstantPlayer player(PlayState::start(std::move(level.board)), settings, level.identity, &log);
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const Input& input = inputs[i];
        InstantPlayer::Outcome outcome;
        if (input.swipe) {
            outcome = player.swipe(*input.swipe);
        } else {
            // The undo button sounds its tap on release, before anything moves.
            log.sounds.push_back("tap");
            outcome = player.pressUndo();
        }
        if (outcome.rest == InstantPlayer::Rest::Endless) {
            err << "lumidrift-levels: input " << i + 1 << " (" << input.word
                << ") sets off a chain of moves that never ends\n";
            return kExitEndlessChain;
        }
        bool won = outcome.rest == InstantPlayer::Rest::Won;
        out << compactJson(snapshot(input.word, player.engine(), won, log)) << '\n';
        log = InputLog{};
        if (won) {
            break;
        }
    }
    return 0;
}

}  // namespace lumidrift
