#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "board/Board.h"
#include "data/MemoryKeyValueStore.h"
#include "engine/InstantPlayer.h"
#include "engine/MoveEngine.h"

namespace lumidrift {

// Builds a board from its rows of map characters, top row first.
Board boardOf(std::initializer_list<std::string_view> rows);

// Every event the rules tell, kept for the tests to read.
struct EventLog : MoveEvents {
    std::vector<std::string> sounds;
    std::vector<std::string> popups;
    std::vector<DotMove> moves;
    std::vector<CellIndex> placed;
    std::vector<bool> locks;
    std::vector<int> hidden;
    std::vector<int> shown;
    std::vector<int> stockChanges;
    int reenables = 0;
    int wins = 0;
    bool firstWin = false;

    void lineHidden(int position) override { hidden.push_back(position); }
    void lineShown(int position) override { shown.push_back(position); }
    void dotMoved(const DotMove& move) override { moves.push_back(move); }
    void dotPlaced(CellIndex cell) override { placed.push_back(cell); }
    void locksChanged(bool open) override { locks.push_back(open); }
    void soundPlayed(Sound sound) override { sounds.emplace_back(soundStem(sound)); }
    void popupShown(Popup popup) override { popups.emplace_back(popupText(popup)); }
    void undoStockChanged(int delta, int) override { stockChanges.push_back(delta); }
    void swipeReenableScheduled() override { ++reenables; }
    void levelWon(bool first) override {
        ++wins;
        firstWin = first;
    }
};

// A trail segment as the tests write it: from, to and the visibility counter.
struct LineView {
    CellIndex from;
    CellIndex to;
    int activeCount;

    friend bool operator==(const LineView&, const LineView&) = default;
};
std::ostream& operator<<(std::ostream& out, const LineView& line);
std::ostream& operator<<(std::ostream& out, CellIndex cell);

// The settings of a player who has seen no hint yet.
MemoryKeyValueStore playerSettings(int undos, bool swipeToUndo = true);

// A level played input by input to rest, as the level tools play it.
class InstantPlay {
  public:
    explicit InstantPlay(Board board, int undos = 5, bool swipeToUndo = true);

    // Plays the words in order ("right up undo"), each to rest, and answers
    // the outcome of the last.
    InstantPlayer::Outcome play(std::string_view words);

    const MoveEngine& engine() const { return player_.engine(); }
    CellIndex dot() const { return engine().dotCell(); }
    std::string code(int row, int column) const;
    std::vector<LineView> lines() const;
    // Forgets what was logged so far.
    void clearLog() { log = EventLog{}; }

    MemoryKeyValueStore settings;
    EventLog log;

  private:
    InstantPlayer player_;
};

// A level whose moves end only when the test says so, as the play screen's
// animations would end them.
class SteppedPlay {
  public:
    explicit SteppedPlay(Board board, int undos = 5, bool swipeToUndo = true);

    // Ends every started move, and the ones those start, in order.
    void endMoves();

    MemoryKeyValueStore settings;
    EventLog log;
    MoveEngine engine;

  private:
    std::size_t ended_ = 0;
};

}  // namespace lumidrift
