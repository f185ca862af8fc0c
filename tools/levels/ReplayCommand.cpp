/*
 * Replays the request's inputs on an instant player and prints a line of results for each. The
 * player starts from settings seeded out of the request and reports its sounds and popups to a
 * log, which is moved into the line of each input and then started afresh. The loop ends early on
 * a win, or with an exit code of its own when an input's moves never come to rest.
 */
#include <ostream>
#include <string>

#include "data/MemoryKeyValueStore.h"
#include "engine/InstantPlayer.h"
#include "tools/levels/Commands.h"
#include "tools/levels/ReplayRequest.h"

namespace lumidrift {

namespace {

// The sounds and popups of one input, by the names replay prints.
class InputLog final : public MoveEvents {
  public:
    nlohmann::ordered_json sounds = nlohmann::ordered_json::array();
    nlohmann::ordered_json popups = nlohmann::ordered_json::array();

    void soundPlayed(Sound sound) override { sounds.push_back(std::string(soundStem(sound))); }
    void popupShown(Popup popup) override { popups.push_back(std::string(popupText(popup))); }
    void levelWon(bool) override { popups.push_back("WIN"); }
};

}  // namespace

int runReplay(std::vector<std::string> arguments, std::ostream& out, std::ostream& err) {
    ReplayRequest request = takeReplayRequest(std::move(arguments));
    MemoryKeyValueStore settings;
    seedPlayer(settings, request);

    InputLog log;
    InstantPlayer player(PlayState::start(std::move(request.level.board)), settings,
                         request.level.identity, &log);
    for (std::size_t i = 0; i < request.inputs.size(); ++i) {
        const ReplayInput& input = request.inputs[i];
        InstantPlayer::Outcome outcome;
        if (input.swipe) {
            outcome = player.swipe(*input.swipe);
        } else {
            // The undo button sounds its tap on release, before anything moves.
            log.sounds.push_back("tap");
            outcome = player.pressUndo();
        }
        // An endless input gets a message but no line of results; the lines of the inputs before
        // it are already out.
        if (outcome.rest == InstantPlayer::Rest::Endless) {
            reportEndlessChain(err, i, input.word);
            return kExitEndlessChain;
        }
        bool won = outcome.rest == InstantPlayer::Rest::Won;
        out << replayLine(input.word, player.engine(), won, std::move(log.sounds),
                          std::move(log.popups))
            << '\n';
        // The line above has moved the arrays out. The player still holds this log's address, so
        // fresh empty arrays are assigned in place.
        log = InputLog{};
        if (won) {
            break;
        }
    }
    return 0;
}

}  // namespace lumidrift
