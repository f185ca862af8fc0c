#pragma once

#include <cstdint>
#include <string_view>

#include "board/CellIndex.h"
#include "engine/Trail.h"

namespace lumidrift {

// The sound effects the rules ask for, by the stem of their file
// ("audio/move.mp3" ...).
enum class Sound { Move, Undo, Key, Win };
std::string_view soundStem(Sound sound);

// The popups the rules ask for. NoUndoLeft also pulses the undo counter; its
// "Yes" leads to the offer of more undos.
enum class Popup { SwipeUndoHint, NoUndoLeft };
std::string_view popupText(Popup popup);

// Names one started move until its end-of-move step has run.
using MoveId = std::uint64_t;

// A move the dot makes along one row or column: the caller animates the dot
// from `from` to `to` over 0.03 s per cell and then calls
// MoveEngine::endOfMove with the id.
struct DotMove {
    MoveId id;
    CellIndex from;
    CellIndex to;
    bool backward;
};

// What the rules decide, told to whoever shows it: the play screen animates
// and sounds each event, the level tools record them. Every event is told at
// the moment the rules decide it, in order; a handler may not call back into
// the engine, except that the play screen later answers each dotMoved with
// endOfMove and each swipeReenableScheduled with dotIdle.
class MoveEvents {
  public:
    virtual ~MoveEvents() = default;

    // A segment was appended as the newest of the trail; it grows with the dot.
    virtual void lineAdded(const MyLine&) {}
    // The newest segment was taken back; it shrinks towards its start.
    virtual void lineRemoved(const MyLine&) {}
    // The segment at this position of the trail became hidden, or visible.
    virtual void lineHidden(int) {}
    virtual void lineShown(int) {}

    virtual void dotMoved(const DotMove&) {}
    // The dot stands on this cell at once, without animation (a teleport).
    virtual void dotPlaced(CellIndex) {}

    // Every lock was opened, or closed: recolour the lock tiles.
    virtual void locksChanged(bool) {}

    virtual void soundPlayed(Sound) {}
    virtual void popupShown(Popup) {}

    // The undo stock changed by delta and now holds stock; it is stored.
    virtual void undoStockChanged(int, int) {}

    // Swipes are to be accepted again 0.5 s from now: call dotIdle then.
    // Such timers are never cancelled.
    virtual void swipeReenableScheduled() {}

    // The level is solved; the progress key and any first-solve undo are
    // already stored. The win popup is the caller's.
    virtual void levelWon(bool) {}
};

}  // namespace lumidrift
