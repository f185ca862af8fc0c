/*
 * Replays a request through a headless play screen and prints its lines with the same replayLine
 * as the plain replay. After each input the popups are read first, to print them and to detect a
 * win, and only then closed for the next input.
 */
#include "tools/levels/ScreenReplay.h"

#include <algorithm>
#include <ostream>
#include <stdexcept>

#include "tools/levels/Commands.h"
#include "tools/levels/HeadlessPlayScreen.h"
#include "tools/levels/ReplayRequest.h"

namespace lumidrift {

namespace {

nlohmann::ordered_json jsonArray(const std::vector<std::string>& words) {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const std::string& word : words) {
        array.push_back(word);
    }
    return array;
}

int replayOn(HeadlessPlayScreen& screen, const ReplayRequest& request, std::ostream& out,
             std::ostream& err) {
    for (std::size_t i = 0; i < request.inputs.size(); ++i) {
        const ReplayInput& input = request.inputs[i];
        if (!screen.play(input)) {
            reportEndlessChain(err, i, input.word);
            return kExitEndlessChain;
        }
        std::vector<std::string> popups = screen.popupsShown();
        // The win is known here only by its popup, so this word has to match the name the screen
        // reports.
        bool won = std::find(popups.begin(), popups.end(), "WIN") != popups.end();
        out << replayLine(input.word, screen.rules(), won, jsonArray(screen.soundsOfInput()),
                          jsonArray(popups))
            << '\n';
        if (won) {
            // The replay ends with the win, as plain replay's does; the win
            // popup stays open.
            break;
        }
        screen.closePopups();
    }
    return 0;
}

}  // namespace

int runScreenReplay(std::vector<std::string> arguments, std::ostream& out, std::ostream& err) {
    // Stays outside the try, so that the UsageError of a bad command line goes on to the caller.
    ReplayRequest request = takeReplayRequest(std::move(arguments));
    try {
        HeadlessPlayScreen screen(request);
        // Inside the try as well: a runtime_error in mid-replay also exits with 1, after the lines
        // already printed.
        return replayOn(screen, request, out, err);
    } catch (const std::runtime_error& error) {
        err << "lumidrift-levels: " << error.what() << '\n';
        return 1;
    }
}

}  // namespace lumidrift
