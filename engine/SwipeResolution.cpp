// Swipe resolution: how far one swipe slides the dot, and whether it is a
// forward move, a take-back of the newest segment, or nothing.

#include "data/SettingsKeys.h"
#include "engine/MoveEngine.h"

namespace lumidrift {

// What the slide does with the cell ahead.
enum class MoveEngine::Decision { StepAndContinue, StepAndStop, Stop };

struct MoveEngine::Slide {
    CellIndex offset;
    bool backward = false;
    bool target = false;
    bool circle = false;
    // The slide passes a key: the locks open when the move starts, so that
    // a slide that is refused opens nothing. Locks further along this same
    // slide count as open already.
    bool passesKey = false;
    // A forced push that points back along the segment the dot arrived on:
    // the resolution ends on the spot, without even a re-enable of swipes.
    bool endsResolution = false;

    bool hasMoved() const { return offset != CellIndex{}; }
};

void MoveEngine::onSwipe(Direction direction, bool forced, bool byButton) {
    // A chained take-back starts from an end of move that has let swipes in
    // again, so the gate alone would take a swipe the dot cannot show yet.
    // Swipes the chain issues itself come once the move before has ended.
    if (!readyForSwipe_ || isMoving()) {
        return;
    }
    readyForSwipe_ = false;
    Slide result = slide(direction, forced);
    if (result.endsResolution) {
        return;
    }
    if (result.backward) {
        if (!resolveTakeBack(direction, forced || byButton)) {
            return;
        }
    } else if (result.hasMoved()) {
        // A dot on a stuck tile only ever leaves it backwards.
        if (state_.board.code(state_.dotCell) == CellCode::Stuck) {
            dotIdle();
            return;
        }
        if (result.passesKey) {
            unlockLocks(true);
        }
        move(result.offset, false, result.target, result.circle, stepOf(direction), direction);
    }
    scheduleReenable();
}

MoveEngine::Slide MoveEngine::slide(Direction direction, bool forced) {
    Slide result;
    const CellIndex dot = state_.dotCell;
    const CellIndex step = stepOf(direction);
    const Trail& trail = state_.trail;
    const Board& board = state_.board;

    // The dot's own cell: a swipe back along a hidden segment that ends on a
    // circle takes that circle pass back; a push straight back along the
    // segment that brought the dot onto the arrow goes nowhere.
    int arrival = trail.findLineByToIndexAndDirection(dot, step);
    if (arrival != Trail::kNoLine) {
        CellCode own = board.code(dot);
        if (own == CellCode::Circle && !trail.isVisibleLine(arrival)) {
            result.backward = true;
            return result;
        }
        if (forced && forceDirection(own) && trail.isVisibleLine(arrival)) {
            result.endsResolution = true;
            return result;
        }
    }

    // A slide that begins on the trail is a take-back, and a take-back covers
    // exactly the newest segment, so how far it would run along the trail
    // does not matter: it stops at its first cell. A forward slide stops in
    // front of the trail.
    Decision decision = Decision::StepAndContinue;
    while (decision == Decision::StepAndContinue) {
        CellIndex next = dot + result.offset + step;
        if (!board.isOnBoard(next)) {
            break;
        }
        CellCode code = board.code(next);
        if (isVisited(code)) {
            result.backward = !result.hasMoved();
            break;
        }
        if (!isEnterable(code) && !(code == CellCode::Lock && result.passesKey)) {
            break;
        }
        decision = slideForward(result, next, step, forced);
        if (decision != Decision::Stop) {
            result.offset = result.offset + step;
        }
    }
    return result;
}

MoveEngine::Decision MoveEngine::slideForward(Slide& result, CellIndex next, CellIndex step,
                                              bool forced) {
    const Trail& trail = state_.trail;
    const CellIndex dot = state_.dotCell;
    // The dot came onto its cell from the very tile ahead: entering that tile
    // again is running back along the trail.
    bool cameFromAhead = trail.isVisibleLine(trail.findLineByIndexPosition(dot + step, dot));
    bool visibleStartsHere = trail.isVisibleLine(trail.findLineByFromIndex(next));

    CellCode code = state_.board.code(next);
    switch (code) {
        case CellCode::Floor:
        case CellCode::OpenLock:
        case CellCode::Lock:  // reached only past a key
            return Decision::StepAndContinue;
        case CellCode::Key:
            result.passesKey = true;
            return Decision::StepAndContinue;
        case CellCode::Target:
            result.target = true;
            return Decision::StepAndStop;
        case CellCode::Stuck:
            return Decision::StepAndStop;
        case CellCode::Pause:
            result.backward = !forced && cameFromAhead;
            return !result.backward && visibleStartsHere ? Decision::Stop : Decision::StepAndStop;
        case CellCode::Circle:
            result.circle = true;
            result.backward = cameFromAhead;
            if (!result.backward && visibleStartsHere) {
                result.circle = false;
                return Decision::Stop;
            }
            return Decision::StepAndStop;
        default:
            break;
    }
    // A force arrow or teleport. One that a visible segment starts or ends on
    // has been used by the visible trail already; entering it again could
    // send the dot round the same way for ever, so it is refused.
    result.backward = !forced && cameFromAhead;
    bool used = visibleStartsHere || trail.isVisibleLine(trail.findLineByToIndex(next));
    return !result.backward && used ? Decision::Stop : Decision::StepAndStop;
}

bool MoveEngine::resolveTakeBack(Direction direction, bool free) {
    const Trail& trail = state_.trail;
    if (trail.empty()) {
        return true;
    }
    const MyLine& newest = trail.newest();
    // A swipe into an older part of the trail takes nothing back. So does any
    // swipe while a teleport has left the dot on its twin, which is no end of
    // the newest segment: the take-back would start from the wrong cell.
    if (getLineDirection(newest) != direction || state_.dotCell != newest.toIndex) {
        return true;
    }
    StoreChange change(settings_);
    showSwipeUndoHintOnce();
    if (!free) {
        if (!settings_.getBool(settings_keys::kSwipeToUndo) || numOfUndo_ <= 0) {
            if (numOfUndo_ < 1) {
                events_.popupShown(Popup::NoUndoLeft);
            }
            dotIdle();
            return false;
        }
        setNumOfUndo(-1);
    }
    move(newest.fromIndex - newest.toIndex, true, false, isCirclePassTakeBack(), stepOf(direction),
         direction);
    return true;
}

bool MoveEngine::isCirclePassTakeBack() const {
    const auto& lines = state_.trail.lines();
    const MyLine& newest = lines.back();
    const Board& board = state_.board;
    // The dot rests on the circle the hidden newest segment entered: its pass
    // had no run-on.
    if (newest.toIndex == state_.dotCell && board.code(newest.toIndex) == CellCode::Circle &&
        !newest.isVisible()) {
        return true;
    }
    // The newest segment is the run-on of a pass: it leaves a circle in the
    // direction the segment before it entered that circle, and that pass
    // still stands, so the entry lies buried one pass deeper than the run-on.
    // Once the pass has been taken back, a new move out of the circle the
    // same way is a plain move.
    if (lines.size() < 2 || board.code(newest.fromIndex) != CellCode::Circle) {
        return false;
    }
    const MyLine& entry = lines[lines.size() - 2];
    return entry.toIndex == newest.fromIndex && entry.activeCount < newest.activeCount &&
           unitStep(entry.fromIndex, entry.toIndex) == unitStep(newest.fromIndex, newest.toIndex);
}

void MoveEngine::showSwipeUndoHintOnce() {
    if (!settings_.getBool(settings_keys::kFirstSwipeUndo)) {
        settings_.setBool(settings_keys::kFirstSwipeUndo, true);
        events_.popupShown(Popup::SwipeUndoHint);
    }
}

void MoveEngine::scheduleReenable() {
    events_.swipeReenableScheduled();
}

}  // namespace lumidrift
