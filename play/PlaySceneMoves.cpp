// What the rules report, shown on screen: the dot's moves, the trail's bars,
// the locks, the sounds and the re-enable of swipes.

#include <string>

#include "platform/actions/CompositeActions.h"
#include "platform/actions/NodeActions.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/widgets/Layout.h"
#include "play/KeySprite.h"
#include "play/MoveTiming.h"
#include "play/PlayScene.h"
#include "play/TileLook.h"
#include "play/TrailBar.h"

namespace lumidrift {

void PlayScene::lineAdded(const MyLine& line) {
    TrailBar* bar = TrailBar::create(
        line.fromIndex, line.toIndex, geometry_.getRealPositionByIndex(line.fromIndex),
        geometry_.getRealPositionByIndex(line.toIndex), geometry_.cellSize);
    layoutMain_->addChild(bar);
    bars_.push_back(bar);
}

void PlayScene::lineRemoved(const MyLine&) {
    if (bars_.empty()) {
        return;
    }
    // Out of the list at once; off the board when it has shrunk.
    bars_.back()->shrinkAndRemove();
    bars_.pop_back();
}

void PlayScene::lineHidden(int position) {
    bars_.at(static_cast<std::size_t>(position))->setVisible(false);
}

void PlayScene::lineShown(int position) {
    bars_.at(static_cast<std::size_t>(position))->setVisible(true);
}

void PlayScene::dotMoved(const DotMove& move) {
    // One straight run at constant speed; its end is the move's end.
    MoveId id = move.id;
    dot_->runAction(
        lumi::Sequence::create(lumi::MoveTo::create(moveSeconds(cellCount(move.to - move.from)),
                                                    geometry_.getRealPositionByIndex(move.to)),
                               lumi::CallFunc::create([this, id] { engine_->endOfMove(id); })));
}

void PlayScene::dotPlaced(CellIndex cell) {
    dot_->setPosition(geometry_.getRealPositionByIndex(cell));
}

void PlayScene::locksChanged(bool open) {
    for (KeySprite* icon : lockIcons_) {
        icon->setVisible(!open);
    }
    for (lumi::Layout* tile : lockTiles_) {
        tile->setBackgroundColor(open ? kLightTile : kDarkTile);
    }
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
