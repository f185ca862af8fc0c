/*
 * Sets up boards and players for the rules tests and turns engine state into values that are easy
 * to compare and print. Both ways of playing start from fresh settings and record events in their
 * own log. One brings each input to rest before the next, while the other leaves started moves
 * open until the test ends them.
 */
#include "tests/rules/RulesFixture.h"

#include <ostream>
#include <sstream>

#include "data/SettingsKeys.h"

namespace lumidrift {

Board boardOf(std::initializer_list<std::string_view> rows) {
    std::string map;
    for (std::string_view row : rows) {
        map += row;
    }
    // The first row sets the width, so there must be at least one row.
    return Board::fromMap(map, static_cast<int>(rows.size()),
                          static_cast<int>(rows.begin()->size()));
}

std::ostream& operator<<(std::ostream& out, CellIndex cell) {
    return out << '(' << cell.row << ", " << cell.column << ')';
}

std::ostream& operator<<(std::ostream& out, const LineView& line) {
    return out << line.from << "->" << line.to << " #" << line.activeCount;
}

MemoryKeyValueStore playerSettings(int undos, bool swipeToUndo) {
    MemoryKeyValueStore settings;
    settings.setInt(settings_keys::kNumOfUndo, undos);
    settings.setBool(settings_keys::kSwipeToUndo, swipeToUndo);
    return settings;
}

// The player is handed the settings and the log's address, so both are declared before it and
// exist when it is built.
InstantPlay::InstantPlay(Board board, int undos, bool swipeToUndo)
    : settings(playerSettings(undos, swipeToUndo)),
      player_(PlayState::start(std::move(board)), settings, LevelIdentity{"Test", 1}, &log) {}

InstantPlayer::Outcome InstantPlay::play(std::string_view words) {
    InstantPlayer::Outcome outcome;
    std::istringstream in{std::string(words)};
    for (std::string word; in >> word;) {
        if (word == "undo") {
            outcome = player_.pressUndo();
        } else {
            // A word other than undo must name a direction, since value() throws on an empty
            // result.
            outcome = player_.swipe(parseDirection(word).value());
        }
    }
    return outcome;
}

std::string InstantPlay::code(int row, int column) const {
    return std::string(codeText(engine().board().code({row, column})));
}

std::vector<LineView> InstantPlay::lines() const {
    std::vector<LineView> views;
    for (const MyLine& line : engine().trail().lines()) {
        views.push_back({line.fromIndex, line.toIndex, line.activeCount});
    }
    return views;
}

SteppedPlay::SteppedPlay(Board board, int undos, bool swipeToUndo)
    : settings(playerSettings(undos, swipeToUndo)),
      engine(PlayState::start(std::move(board)), settings, log, LevelIdentity{"Test", 1}) {}

void SteppedPlay::endMoves() {
    // Ending a move may log another, so the size is read afresh on each pass. The counter persists
    // between calls, so no move is ended twice.
    while (ended_ < log.moves.size()) {
        engine.endOfMove(log.moves[ended_++].id);
    }
}

}  // namespace lumidrift
