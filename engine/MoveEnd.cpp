// Carrying out a move, and what the cell the dot reaches does at its end.

#include "engine/MoveEngine.h"

namespace lumidrift {

void MoveEngine::move(CellIndex delta, bool backward, bool target, bool circle, CellIndex step,
                      Direction direction) {
    Trail& trail = state_.trail;
    const CellIndex from = state_.dotCell;
    const CellIndex to = from + delta;
    state_.board.changeLine(from, to, backward);
    if (backward) {
        MyLine removed = trail.newest();
        trail.undoLastLine();
        events_.lineRemoved(removed);
    } else {
        trail.addLine(from, to);
        events_.lineAdded(trail.newest());
    }
    state_.dotCell = to;

    // Only a take-back that ends on a circle can run on through it: when the
    // segment that led into this circle runs back from here the same way.
    bool continueAfterCircle = backward && state_.board.code(to) == CellCode::Circle &&
                               trail.findLineByToIndexAndDirection(to, step) != Trail::kNoLine;

    events_.soundPlayed(backward ? Sound::Undo : Sound::Move);
    MoveId id = nextMoveId_++;
    pendingMoves_.push_back(
        PendingMove{id, MoveEnd{circle, backward, step, continueAfterCircle, direction, target}});
    events_.dotMoved(DotMove{id, from, to, backward});
}

const MoveEngine::MoveEnd* MoveEngine::pendingEnd(MoveId id) const {
    for (const PendingMove& pending : pendingMoves_) {
        if (pending.id == id) {
            return &pending.end;
        }
    }
    return nullptr;
}

void MoveEngine::endOfMove(MoveId id) {
    const MoveEnd* found = pendingEnd(id);
    if (found == nullptr) {
        return;
    }
    const MoveEnd end = *found;
    std::erase_if(pendingMoves_, [id](const PendingMove& pending) { return pending.id == id; });

    dotIdle();
    if (end.target) {
        events_.soundPlayed(Sound::Win);
        gameWin();
        return;
    }
    checkIfKeyUnlock();
    CellCode code = state_.board.code(state_.dotCell);
    if (!end.circle && (forceDirection(code) || code == CellCode::Teleport)) {
        redirect(end, code);
    } else if (end.circle && end.backward) {
        undoCirclePass(end);
    } else if (end.circle) {
        passCircle(end);
    }
}

// Whether the take-back just made undid the run-on out of this teleport: the
// segment before it arrived on the twin going the same way.
bool MoveEngine::tookBackRunOnFrom(CellIndex twin, const MoveEnd& end) const {
    if (state_.trail.empty()) {
        return false;
    }
    const MyLine& before = state_.trail.newest();
    return before.toIndex == twin && getLineDirection(before) == end.direction;
}

void MoveEngine::redirect(const MoveEnd& end, CellCode code) {
    if (code == CellCode::Teleport) {
        CellIndex twin = state_.board.findAnotherTeleport(state_.dotCell);
        // A take-back of a move the dot made from a twin it rested on ends
        // there: going back through the teleport would slide it somewhere new.
        if (twin != kNoCell && end.backward && !tookBackRunOnFrom(twin, end)) {
            return;
        }
        if (twin != kNoCell) {
            // No segment joins the two teleports: the dot simply stands on
            // the twin and slides on the same way.
            state_.dotCell = twin;
            events_.dotPlaced(twin);
            onSwipe(end.direction);
            return;
        }
    }
    if (end.backward) {
        // A take-back that reaches an arrow also takes back the move that
        // brought the dot onto it, at no cost, however long the chain.
        if (!state_.trail.empty()) {
            const MyLine& line = state_.trail.newest();
            move(line.fromIndex - line.toIndex, true, false, false, CellIndex{},
                 getLineDirection(line));
        }
        return;
    }
    if (std::optional<Direction> push = forceDirection(code)) {
        onSwipe(*push, true);
    }
}

void MoveEngine::passCircle(const MoveEnd& end) {
    auto& lines = state_.trail.lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        MyLine& line = lines[i];
        bool wasVisible = line.isVisible();
        line.activeTheLine(false);
        state_.board.changeLine(line.fromIndex, line.toIndex, true);
        if (wasVisible && !line.isVisible()) {
            events_.lineHidden(static_cast<int>(i));
        }
    }
    // The dot runs on over the cleared board, but never into a wall or a
    // stuck tile.
    CellIndex next = state_.dotCell + end.step;
    if (state_.board.isOnBoard(next) && state_.board.isMoveableTile(next)) {
        onSwipe(end.direction);
    }
}

void MoveEngine::undoCirclePass(const MoveEnd& end) {
    auto& lines = state_.trail.lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        MyLine& line = lines[i];
        bool wasVisible = line.isVisible();
        line.activeTheLine(true);
        // A segment hidden by an older pass as well stays hidden, and its
        // cells stay free, until that pass is taken back too.
        if (line.isVisible()) {
            state_.board.changeLine(line.fromIndex, line.toIndex, false);
        }
        if (!wasVisible && line.isVisible()) {
            events_.lineShown(static_cast<int>(i));
        }
    }
    // The take-back runs on, free, along the segment that led into the circle.
    if (end.continueAfterCircle) {
        onSwipe(end.direction, true);
    }
}

}  // namespace lumidrift
