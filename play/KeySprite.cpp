#include "play/KeySprite.h"

namespace lumidrift {

KeySprite* KeySprite::create(const std::string& pictureName, CellIndex cell) {
    KeySprite* sprite = lumi::createNode<KeySprite>();
    sprite->setTexture(pictureName);
    sprite->setIndex(cell);
    return sprite;
}

}  // namespace lumidrift
