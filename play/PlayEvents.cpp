// What the rules report: the board's changes, the undo stock, the popups,
// the sounds and the re-enable of swipes.

#include "play/PlayEvents.h"

#include <string>

#include "engine/MoveEngine.h"

#include "platform/actions/CompositeActions.h"
#include "platform/actions/NodeActions.h"
#include "platform/audio/AudioPlayer.h"
#include "play/BoardView.h"
#include "play/MoveTiming.h"
#include "play/PlayButtons.h"
#include "play/UndoCounter.h"
#include "play/WinPopup.h"
#include "ui/MessagePopup.h"

namespace lumidrift {

void PlayEvents::attach(lumi::Node* screen, lumi::Node* root) {
    screen_ = screen;
    root_ = root;
}

void PlayEvents::lineAdded(const MyLine& line) {
    board_.addBar(line);
}

void PlayEvents::lineRemoved(const MyLine&) {
    board_.removeLastBar();
}

void PlayEvents::lineHidden(int position) {
    board_.showBar(position, false);
}

void PlayEvents::lineShown(int position) {
    board_.showBar(position, true);
}

void PlayEvents::dotMoved(const DotMove& move) {
    // The run's end is the move's end.
    MoveId id = move.id;
    board_.moveDot(move, [this, id] { engine_->endOfMove(id); });
}

void PlayEvents::dotPlaced(CellIndex cell) {
    board_.placeDot(cell);
}

void PlayEvents::locksChanged(bool open) {
    board_.showLocks(open);
}

void PlayEvents::undoStockChanged(int delta, int stock) {
    undo_.show(stock, delta);
}

void PlayEvents::popupShown(Popup popup) {
    if (popup == Popup::SwipeUndoHint) {
        MessagePopup::create()->showMessage(root_, std::string(popupText(popup)), "Got it", "",
                                            false, {}, {}, kNoticeZOrder);
        return;
    }
    undo_.pulse();
    MessagePopup::create()->showMessage(
        root_, std::string(popupText(popup)), "Yes", "Nah", true, [this] { undo_.offer(); }, {},
        kNoticeZOrder);
}

void PlayEvents::levelWon(bool firstWin) {
    win_.show(firstWin);
}

void PlayEvents::soundPlayed(Sound sound) {
    lumi::AudioPlayer::getInstance().playEffect("audio/" + std::string(soundStem(sound)) + ".mp3");
}

void PlayEvents::swipeReenableScheduled() {
    // A re-enable left over from an earlier resolution must not let a swipe
    // in while the dot is still on its way: the new move would start from
    // the cell the dot has not reached yet. The move's own end lets swipes
    // in again.
    screen_->runAction(lumi::Sequence::create(lumi::DelayTime::create(kReenableSeconds),
                                              lumi::CallFunc::create([this] {
                                                  if (!engine_->isMoving()) {
                                                      engine_->dotIdle();
                                                  }
                                              })));
}

}  // namespace lumidrift
