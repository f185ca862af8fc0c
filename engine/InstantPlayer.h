#pragma once

#include <deque>
#include <optional>
#include <string>
#include <unordered_set>

#include "engine/MoveEngine.h"

namespace lumidrift {

// Plays a level the way the play screen would if every animation and every
// delayed re-enable of swipes ended at once: each input runs to rest, through
// every move of its chain, before the next. The level tools and the tests
// drive the rules through it. An observer, if given, hears every event.
class InstantPlayer final : private MoveEvents {
  public:
    enum class Rest { Settled, Won, Endless };

    struct Outcome {
        Rest rest = Rest::Settled;
        // The first move the input started, if it started one.
        std::optional<DotMove> firstMove;

        // A forward move: what the solver counts as a move of the player.
        bool movedForward() const { return firstMove && !firstMove->backward; }
    };

    InstantPlayer(PlayState start, KeyValueStore& settings, LevelIdentity level,
                  MoveEvents* observer = nullptr);

    // A player's swipe, run to rest.
    Outcome swipe(Direction direction);
    // A release of the undo button, run to rest.
    Outcome pressUndo();

    const MoveEngine& engine() const { return engine_; }

  private:
    Outcome runToRest();

    void lineAdded(const MyLine& line) override;
    void lineRemoved(const MyLine& line) override;
    void lineHidden(int position) override;
    void lineShown(int position) override;
    void dotMoved(const DotMove& move) override;
    void dotPlaced(CellIndex cell) override;
    void locksChanged(bool open) override;
    void soundPlayed(Sound sound) override;
    void popupShown(Popup popup) override;
    void undoStockChanged(int delta, int stock) override;
    void swipeReenableScheduled() override;
    void levelWon(bool firstWin) override;

    MoveEvents* observer_;
    std::deque<MoveId> movesToEnd_;
    int reenablesDue_ = 0;
    bool won_ = false;
    Outcome outcome_;
    MoveEngine engine_;
};

}  // namespace lumidrift
