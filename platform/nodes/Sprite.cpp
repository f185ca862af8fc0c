/*
 * Keeps a node's content size in step with its picture: loading sets it, and drawing passes the
 * current one on.
 */
#include "platform/nodes/Sprite.h"

namespace lumi {

Sprite* Sprite::create(const std::string& pictureName) {
    Sprite* sprite = create();
    sprite->setTexture(pictureName);
    return sprite;
}

Sprite* Sprite::create() {
    return createNode<Sprite>();
}

Sprite::Sprite() {
    // Set in the constructor so that both create functions return a sprite centred on its
    // position.
    setAnchorPoint({0.5f, 0.5f});
}

void Sprite::setTexture(const std::string& pictureName) {
    picture_.load(pictureName);
    setContentSize(picture_.pointSize());
}

void Sprite::draw(DrawContext& context, const Transform& nodeToFrame,
                  std::uint8_t displayedOpacity) {
    picture_.draw(context, nodeToFrame, getContentSize(), tint(displayedOpacity));
}

}  // namespace lumi
