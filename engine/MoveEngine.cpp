#include "engine/MoveEngine.h"

#include <algorithm>

#include "data/SettingsKeys.h"
#include "engine/LevelCompletion.h"
#include "engine/UndoStock.h"

namespace lumidrift {

MoveEngine::MoveEngine(PlayState state, KeyValueStore& settings, MoveEvents& events,
                       LevelIdentity level)
    : state_(std::move(state)),
      settings_(settings),
      events_(events),
      level_(std::move(level)),
      numOfUndo_(clampedNumOfUndo(settings.getInt(settings_keys::kNumOfUndo))) {}

void MoveEngine::setNumOfUndo(int delta) {
    int before = numOfUndo_;
    numOfUndo_ = clampedNumOfUndo(std::int64_t{numOfUndo_} + delta);
    settings_.setInt(settings_keys::kNumOfUndo, numOfUndo_);
    // What the stock really moved by: a grant to a full stock floats no "+1".
    events_.undoStockChanged(numOfUndo_ - before, numOfUndo_);
}

void MoveEngine::undo() {
    const Trail& trail = state_.trail;
    if (trail.empty()) {
        return;
    }
    if (numOfUndo_ < 1) {
        events_.popupShown(Popup::NoUndoLeft);
        return;
    }
    // A press while the dot is under way, or before swipes are accepted
    // again, takes nothing back and so costs nothing.
    if (!readyForSwipe_ || isMoving()) {
        return;
    }
    readyForSwipe_ = false;
    StoreChange change(settings_);
    const MyLine newest = trail.newest();
    // A teleport may have left the dot on its twin; the take-back runs from
    // the end of the newest segment.
    if (state_.dotCell != newest.toIndex) {
        state_.dotCell = newest.toIndex;
        events_.dotPlaced(newest.toIndex);
    }
    showSwipeUndoHintOnce();
    Direction back = getLineDirection(newest);
    move(newest.fromIndex - newest.toIndex, true, false, isCirclePassTakeBack(), stepOf(back),
         back);
    scheduleReenable();
    // Paid before the move ends, so that a swipe chained at its end already
    // sees the lowered stock.
    setNumOfUndo(-1);
}

bool MoveEngine::checkIfKeyUnlock() {
    const auto& lines = state_.trail.lines();
    // Hidden segments still hold their keys.
    bool covered = std::any_of(
        state_.board.keyCells().begin(), state_.board.keyCells().end(), [&](CellIndex key) {
            return std::any_of(lines.begin(), lines.end(),
                               [key](const MyLine& line) { return isLineContainPoint(line, key); });
        });
    unlockLocks(covered);
    return covered;
}

void MoveEngine::unlockLocks(bool open) {
    if (open) {
        events_.soundPlayed(Sound::Key);
    }
    state_.board.setLocksOpen(open);
    events_.locksChanged(open);
}

void MoveEngine::gameWin() {
    bool firstWin = false;
    {
        // Saved as one: a crash between the progress and the undo would
        // lose the undo for good, as the replay is no longer a first win.
        StoreChange change(settings_);
        firstWin = recordLevelWin(settings_, level_.categoryName, level_.levelId);
        if (firstWin) {
            setNumOfUndo(1);
        }
    }
    events_.levelWon(firstWin);
}

}  // namespace lumidrift
