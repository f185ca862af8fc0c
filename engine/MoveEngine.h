#pragma once

#include <vector>

#include "data/KeyValueStore.h"
#include "engine/MoveEvents.h"
#include "engine/PlayState.h"

namespace lumidrift {

// The rules of play for one level: it turns swipes and presses of the undo
// button into moves of the dot, and carries out what each move's end brings.
// It knows nothing of drawing, time or input; it tells its MoveEvents what it
// decides and waits to be driven:
//
//  - onSwipe resolves one swipe into a forward slide, a take-back of the
//    newest segment, or nothing. A move it starts is told as dotMoved. It
//    refuses every swipe while a move is under way, in any chain.
//  - The caller animates the move and, when the animation ends, calls
//    endOfMove with the move's id. That step may start the next move of a
//    chain (a force arrow's push, a teleport's or a circle's run-on, a
//    chained take-back), told as another dotMoved.
//  - Each resolution that asks for it (swipeReenableScheduled) wants swipes
//    accepted again 0.5 s later: the caller calls dotIdle then.
//  - undo is the undo button; setNumOfUndo is the one way the stock changes.
//
// The play screen runs these steps on its animations and timers; the level
// tools run them at once (InstantPlayer).
class MoveEngine {
  public:
    // The stock is read from the settings store here and written back on
    // every change; it is kept within 0 and kMaxNumOfUndo (UndoStock.h).
    MoveEngine(PlayState state, KeyValueStore& settings, MoveEvents& events, LevelIdentity level);

    // One swipe. `forced` marks the swipes the rules issue themselves in a
    // chain (a force push, the run-on of a take-back of a circle pass): their
    // take-backs are free, and they slide over pause and force tiles that lie
    // at the end of the segment the dot came along. `byButton` makes a
    // take-back free as well.
    void onSwipe(Direction direction, bool forced = false, bool byButton = false);

    // The undo button: takes the newest segment back for one undo.
    void undo();

    // The end of the dot's animation for a move told by dotMoved.
    void endOfMove(MoveId id);

    // Accept swipes again.
    void dotIdle() { readyForSwipe_ = true; }

    // Changes the undo stock by delta (0 only stores and shows it), within
    // 0 and kMaxNumOfUndo.
    void setNumOfUndo(int delta);

    const PlayState& state() const { return state_; }
    const Board& board() const { return state_.board; }
    const Trail& trail() const { return state_.trail; }
    CellIndex dotCell() const { return state_.dotCell; }
    int numOfUndo() const { return numOfUndo_; }
    bool readyForSwipe() const { return readyForSwipe_; }
    // Some started move has not had its end-of-move step yet.
    bool isMoving() const { return !pendingMoves_.empty(); }

    // What a move's end will do, remembered from when the move started.
    struct MoveEnd {
        bool circle = false;
        bool backward = false;
        // The unit step of the swipe behind the move; (0, 0) for a take-back
        // chained through a force arrow.
        CellIndex step;
        bool continueAfterCircle = false;
        Direction direction = Direction::Up;
        bool target = false;
    };
    // The end of a started move, or null when there is no such pending move.
    const MoveEnd* pendingEnd(MoveId id) const;

  private:
    struct Slide;
    enum class Decision;
    struct PendingMove {
        MoveId id;
        MoveEnd end;
    };

    // Swipe resolution.
    Slide slide(Direction direction, bool forced);
    Decision slideForward(Slide& result, CellIndex next, CellIndex step, bool forced);
    bool resolveTakeBack(Direction direction, bool free);
    bool isCirclePassTakeBack() const;
    void showSwipeUndoHintOnce();
    void scheduleReenable();

    // Movement and the end of a move.
    void move(CellIndex delta, bool backward, bool target, bool circle, CellIndex step,
              Direction direction);
    void redirect(const MoveEnd& end, CellCode code);
    bool tookBackRunOnFrom(CellIndex twin, const MoveEnd& end) const;
    void passCircle(const MoveEnd& end);
    void undoCirclePass(const MoveEnd& end);

    // Keys, locks and the win.
    bool checkIfKeyUnlock();
    void unlockLocks(bool open);
    void gameWin();

    PlayState state_;
    KeyValueStore& settings_;
    MoveEvents& events_;
    LevelIdentity level_;
    int numOfUndo_;
    bool readyForSwipe_ = true;
    MoveId nextMoveId_ = 1;
    std::vector<PendingMove> pendingMoves_;
};

}  // namespace lumidrift
