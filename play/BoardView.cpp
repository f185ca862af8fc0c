// The board's tiles, icons, bars and dot, and the short animation that brings
// the board in.

#include "play/BoardView.h"

#include "platform/actions/CompositeActions.h"
#include "platform/actions/NodeActions.h"
#include "platform/scenefile/RequiredChild.h"
#include "platform/widgets/Layout.h"
#include "play/KeySprite.h"
#include "play/MoveTiming.h"
#include "play/TileLook.h"
#include "play/TrailBar.h"
#include "util/Util.h"

namespace lumidrift {

// Has to run before draw, which uses the layout without a null check.
void BoardView::attach(lumi::Node* root) {
    layout_ = lumi::requireChild<lumi::Layout>(root, "layout_main");
}

void BoardView::draw(const Board& board, CellIndex dotCell) {
    // Set before anything is drawn, since tiles, icons, dot and later bars take their sizes and
    // positions from it.
    geometry_ = BoardGeometry::fit(layout_->getContentSize(), board.columns());
    layout_->setOpacity(0);
    for (int row = 0; row < board.rows(); ++row) {
        for (int column = 0; column < board.columns(); ++column) {
            CellIndex cell{row, column};
            drawTile(cell, board.code(cell));
            drawIcon(cell, board.code(cell));
        }
    }
    // Starting small and fully transparent, the board grows and fades in together over 0.3
    // seconds; on an iPad it stops at 0.85 of full size.
    layout_->setScale(0.3f);
    float finalScale = Util::isiPad() ? 0.85f : 1.0f;
    layout_->runAction(
        lumi::Spawn::create(lumi::FadeIn::create(0.3), lumi::ScaleTo::create(0.3, finalScale)));
    drawDot(dotCell);
}

void BoardView::drawTile(CellIndex cell, CellCode code) {
    lumi::Layout* tile = lumi::Layout::create();
    tile->setBackgroundColor(tileColor(code));
    tile->setContentSize({geometry_.cellSize, geometry_.cellSize});
    tile->setAnchorPoint({0.5f, 0.5f});
    tile->setPosition(geometry_.getRealPositionByIndex(cell));
    // Kept so that showLocks can recolour these tiles later without searching the board.
    if (code == CellCode::Lock) {
        lockTiles_.push_back(tile);
    }
    layout_->addChild(tile);
}

void BoardView::drawIcon(CellIndex cell, CellCode code) {
    // A code without an icon leaves just its tile.
    std::optional<TileIcon> look = tileIcon(code);
    if (!look) {
        return;
    }
    lumi::Sprite* icon = nullptr;
    // Keys and locks both become KeySprites that are given their cell, but only locks are listed,
    // so showLocks leaves the keys alone.
    if (code == CellCode::Key || code == CellCode::Lock) {
        KeySprite* sprite = KeySprite::create(look->picture, cell);
        if (code == CellCode::Lock) {
            lockIcons_.push_back(sprite);
        }
        icon = sprite;
    } else {
        icon = lumi::Sprite::create(look->picture);
    }
    // Scales the picture to its share of the cell: a cell of 90, a picture of 120 and a share of
    // 0.8 give 0.6, so the icon is 72 wide.
    icon->setScale(geometry_.cellSize / look->pictureSize * look->share);
    icon->setAnchorPoint({0.5f, 0.5f});
    icon->setPosition(geometry_.getRealPositionByIndex(cell));
    layout_->addChild(icon);
    // One full turn every two seconds, for as long as the icon's actions run.
    if (look->turns) {
        icon->runAction(lumi::RepeatForever::create(lumi::RotateBy::create(2.0, 360)));
    }
}

void BoardView::drawDot(CellIndex cell) {
    dot_ = lumi::Sprite::create("dot.png");
    dot_->setName("dot");
    // The scale follows the cell size: 0.5 for a cell of 96, 0.25 for one of 48.
    float dotScale = geometry_.cellSize / 96 * 0.5f;
    dot_->setScale(dotScale);
    dot_->setAnchorPoint({0.5f, 0.5f});
    dot_->setPosition(geometry_.getRealPositionByIndex(cell));
    layout_->addChild(dot_);
    // The factors cancel out, 0.8 * 1.25 = 1, so each two-second pulse ends at the scale it began
    // with and the dot doesn't drift in size.
    dot_->runAction(lumi::RepeatForever::create(lumi::Sequence::create(
        lumi::ScaleBy::create(1.0, 0.8f), lumi::ScaleBy::create(1.0, 1.25f))));
}

void BoardView::addBar(const MyLine& line) {
    // The bar gets both its cells and their centres, so draw must have set the geometry first.
    TrailBar* bar = TrailBar::create(
        line.fromIndex, line.toIndex, geometry_.getRealPositionByIndex(line.fromIndex),
        geometry_.getRealPositionByIndex(line.toIndex), geometry_.cellSize);
    layout_->addChild(bar);
    bars_.push_back(bar);
}

void BoardView::removeLastBar() {
    if (bars_.empty()) {
        return;
    }
    // Out of the list at once; off the board when it has shrunk.
    bars_.back()->shrinkAndRemove();
    // Only the pointer leaves the list; the bar itself is still on the board while it shrinks.
    bars_.pop_back();
}

void BoardView::showBar(int position, bool shown) {
    // Positions count from the oldest bar, 0. One outside the list makes at() throw, and so does a
    // negative one, which the cast turns into a huge index.
    bars_.at(static_cast<std::size_t>(position))->setVisible(shown);
}

void BoardView::moveDot(const DotMove& move, std::function<void()> arrived) {
    // The time comes from the number of cells crossed. The callback is the last step of the
    // sequence, so it runs only if the move finishes; the pulse goes on alongside.
    dot_->runAction(
        lumi::Sequence::create(lumi::MoveTo::create(moveSeconds(cellCount(move.to - move.from)),
                                                    geometry_.getRealPositionByIndex(move.to)),
                               lumi::CallFunc::create(std::move(arrived))));
}

void BoardView::placeDot(CellIndex cell) {
    dot_->setPosition(geometry_.getRealPositionByIndex(cell));
}

void BoardView::stopDot() {
    // The dot is null until draw, so this may be called earlier. Stopping all actions ends the
    // pulse as well as the run.
    if (dot_ != nullptr) {
        dot_->stopAllActions();
    }
}

void BoardView::showLocks(bool open) {
    // Icons are hidden, not removed, so the same call with false brings them back and darkens the
    // tiles again.
    for (KeySprite* icon : lockIcons_) {
        icon->setVisible(!open);
    }
    for (lumi::Layout* tile : lockTiles_) {
        tile->setBackgroundColor(open ? kLightTile : kDarkTile);
    }
}

}  // namespace lumidrift
