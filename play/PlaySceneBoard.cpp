// The board on screen: a tile per cell, the icons of the special tiles, and
// the short animation that brings the board in.

#include "board/CellCode.h"
#include "platform/actions/CompositeActions.h"
#include "platform/actions/NodeActions.h"
#include "platform/widgets/Layout.h"
#include "play/KeySprite.h"
#include "play/PlayScene.h"
#include "play/TileLook.h"
#include "util/Util.h"

namespace lumidrift {

void PlayScene::drawMapTile() {
    layoutMain_->setOpacity(0);
    const Board& board = engine_->board();
    for (int row = 0; row < board.rows(); ++row) {
        tiles_.emplace_back();
        for (int column = 0; column < board.columns(); ++column) {
            CellIndex cell{row, column};
            drawTile(cell, board.code(cell));
            drawIcon(cell, board.code(cell));
        }
    }
    layoutMain_->setScale(0.3f);
    float finalScale = Util::isiPad() ? 0.85f : 1.0f;
    layoutMain_->runAction(
        lumi::Spawn::create(lumi::FadeIn::create(0.3), lumi::ScaleTo::create(0.3, finalScale)));
}

void PlayScene::drawTile(CellIndex cell, CellCode code) {
    lumi::Layout* tile = lumi::Layout::create();
    tile->setBackgroundColor(tileColor(code));
    tile->setContentSize({geometry_.cellSize, geometry_.cellSize});
    tile->setAnchorPoint({0.5f, 0.5f});
    tile->setPosition(geometry_.getRealPositionByIndex(cell));
    if (code == CellCode::Lock) {
        lockTiles_.push_back(tile);
    }
    tiles_.back().push_back(tile);
    layoutMain_->addChild(tile);
}

void PlayScene::drawIcon(CellIndex cell, CellCode code) {
    std::optional<TileIcon> look = tileIcon(code);
    if (!look) {
        return;
    }
    lumi::Sprite* icon = nullptr;
    if (code == CellCode::Key || code == CellCode::Lock) {
        KeySprite* sprite = KeySprite::create(look->picture, cell);
        (code == CellCode::Key ? keyIcons_ : lockIcons_).push_back(sprite);
        icon = sprite;
    } else {
        icon = lumi::Sprite::create(look->picture);
    }
    icon->setScale(geometry_.cellSize / look->pictureSize * look->share);
    icon->setAnchorPoint({0.5f, 0.5f});
    icon->setPosition(geometry_.getRealPositionByIndex(cell));
    layoutMain_->addChild(icon);
    if (look->turns) {
        icon->runAction(lumi::RepeatForever::create(lumi::RotateBy::create(2.0, 360)));
    }
}

}  // namespace lumidrift
