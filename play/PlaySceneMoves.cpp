// What the rules report, passed to the part that shows it: the board's
// changes, the undo stock, the popups, the sounds and the re-enable of
// swipes.

#include <string>

#include "platform/actions/CompositeActions.h"
#include "platform/actions/NodeActions.h"
#include "platform/audio/AudioPlayer.h"
#include "play/MoveTiming.h"
#include "play/PlayButtons.h"
#include "play/PlayScene.h"
#include "ui/MessagePopup.h"

namespace lumidrift {

void PlayScene::lineAdded(const MyLine& line) {
    board_.addBar(line);
}

void PlayScene::lineRemoved(const MyLine&) {
    board_.removeLastBar();
}

void PlayScene::lineHidden(int position) {
    board_.showBar(position, false);
}

void PlayScene::lineShown(int position) {
    board_.showBar(position, true);
}

void PlayScene::dotMoved(const DotMove& move) {
    // The run's end is the move's end.
    MoveId id = move.id;
    board_.moveDot(move, [this, id] { engine_->endOfMove(id); });
}

void PlayScene::dotPlaced(CellIndex cell) {
    board_.placeDot(cell);
}

void PlayScene::locksChanged(bool open) {
    board_.showLocks(open);
}

void PlayScene::undoStockChanged(int delta, int stock) {
    undo_.show(stock, delta);
}

void PlayScene::popupShown(Popup popup) {
    if (popup == Popup::SwipeUndoHint) {
        MessagePopup::create()->showMessage(root_, std::string(popupText(popup)), "Got it", "",
                                            false, {}, {}, kNoticeZOrder);
        return;
    }
    undo_.pulse();
    MessagePopup::create()->showMessage(
        root_, std::string(popupText(popup)), "Yes", "Nah", true, [this] { showAddUndo(); }, {},
        kNoticeZOrder);
}

void PlayScene::levelWon(bool firstWin) {
    win_.show(firstWin);
}

void PlayScene::soundPlayed(Sound sound) {
    lumi::AudioPlayer::getInstance().playEffect("audio/" + std::string(soundStem(sound)) + ".mp3");
}

void PlayScene::swipeReenableScheduled() {
    // A re-enable left over from an earlier resolution must not let a swipe
    // in while the dot is still on its way: the new move would start from
    // the cell the dot has not reached yet. The move's own end lets swipes
    // in again.
    runAction(lumi::Sequence::create(lumi::DelayTime::create(kReenableSeconds),
                                     lumi::CallFunc::create([this] {
                                         if (!engine_->isMoving()) {
                                             engine_->dotIdle();
                                         }
                                     })));
}

}  // namespace lumidrift
