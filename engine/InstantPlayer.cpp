#include "engine/InstantPlayer.h"

#include "engine/PositionKey.h"

namespace lumidrift {

namespace {

// Stands in when nobody listens.
MoveEvents& silent() {
    static MoveEvents nobody;
    return nobody;
}

}  // namespace

InstantPlayer::InstantPlayer(PlayState start, KeyValueStore& settings, LevelIdentity level,
                             MoveEvents* observer)
    : observer_(observer != nullptr ? observer : &silent()),
      engine_(std::move(start), settings, *this, std::move(level)) {}

InstantPlayer::Outcome InstantPlayer::swipe(Direction direction) {
    outcome_ = Outcome{};
    engine_.onSwipe(direction);
    return runToRest();
}

InstantPlayer::Outcome InstantPlayer::pressUndo() {
    outcome_ = Outcome{};
    engine_.undo();
    return runToRest();
}

InstantPlayer::Outcome InstantPlayer::runToRest() {
    // Without a circle pass a chain soon runs out of arrows and teleports the
    // visible trail does not hold yet. So a chain that never ends passes
    // circles for ever, and since a pass buries the whole trail, some pass
    // comes round again in the same forward position: from there on the
    // chain repeats itself.
    std::unordered_set<std::string> passes;
    while (!movesToEnd_.empty()) {
        MoveId id = movesToEnd_.front();
        movesToEnd_.pop_front();
        const MoveEngine::MoveEnd* end = engine_.pendingEnd(id);
        bool passesCircle = end != nullptr && end->circle && !end->backward;
        if (passesCircle && !passes.insert(chainKey(engine_.state(), *end)).second) {
            outcome_.rest = Rest::Endless;
            return outcome_;
        }
        engine_.endOfMove(id);
    }
    for (; reenablesDue_ > 0; --reenablesDue_) {
        engine_.dotIdle();
    }
    outcome_.rest = won_ ? Rest::Won : Rest::Settled;
    return outcome_;
}

void InstantPlayer::lineAdded(const MyLine& line) {
    observer_->lineAdded(line);
}

void InstantPlayer::lineRemoved(const MyLine& line) {
    observer_->lineRemoved(line);
}

void InstantPlayer::lineHidden(int position) {
    observer_->lineHidden(position);
}

void InstantPlayer::lineShown(int position) {
    observer_->lineShown(position);
}

void InstantPlayer::dotMoved(const DotMove& move) {
    if (!outcome_.firstMove) {
        outcome_.firstMove = move;
    }
    movesToEnd_.push_back(move.id);
    observer_->dotMoved(move);
}

void InstantPlayer::dotPlaced(CellIndex cell) {
    observer_->dotPlaced(cell);
}

void InstantPlayer::locksChanged(bool open) {
    observer_->locksChanged(open);
}

void InstantPlayer::soundPlayed(Sound sound) {
    observer_->soundPlayed(sound);
}

void InstantPlayer::popupShown(Popup popup) {
    observer_->popupShown(popup);
}

void InstantPlayer::undoStockChanged(int delta, int stock) {
    observer_->undoStockChanged(delta, stock);
}

void InstantPlayer::swipeReenableScheduled() {
    ++reenablesDue_;
    observer_->swipeReenableScheduled();
}

void InstantPlayer::levelWon(bool firstWin) {
    won_ = true;
    observer_->levelWon(firstWin);
}

}  // namespace lumidrift
