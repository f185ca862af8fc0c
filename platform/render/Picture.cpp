/*
 * Holds one named texture and turns it into draw calls. Loading fetches the texture from the
 * director's cache; drawing picks between a plain stretched rectangle and a nine-slice grid.
 * Without a texture, drawing does nothing.
 */
#include "platform/render/Picture.h"

#include <cstdio>

#include "platform/director/Director.h"
#include "platform/render/DrawContext.h"

namespace lumi {

void Picture::load(const std::string& name) {
    name_ = name;
    texture_ = name.empty() ? nullptr : Director::getInstance().textureCache().addImage(name);
    // An empty name just empties the picture, and with no renderer a missing texture goes
    // unreported.
    if (!name.empty() && texture_ == nullptr && Director::getInstance().getRenderer() != nullptr) {
        std::fprintf(stderr, "lumi: picture not found: %s\n", name.c_str());
    }
}

void Picture::clear() {
    name_.clear();
    texture_ = nullptr;
}

Size Picture::pointSize() const {
    if (texture_ == nullptr) {
        return {};
    }
    // At a factor of 2, a texture 200 pixels wide is 100 points wide.
    float factor = Director::getInstance().getContentScaleFactor();
    return {static_cast<float>(texture_->pixelWidth()) / factor,
            static_cast<float>(texture_->pixelHeight()) / factor};
}

void Picture::draw(DrawContext& context, const Transform& nodeToFrame, Size size,
                   Color4B color) const {
    if (texture_ == nullptr || color.a == 0) {
        return;
    }
    if (scale9_) {
        context.drawNineSlice(*texture_, nodeToFrame,
                              makeNineSliceGrid(pointSize(), capInsets_, size), color);
    } else {
        context.drawTexturedRect(*texture_, nodeToFrame, {{0, 0}, size}, {{0, 0}, {1, 1}}, color);
    }
}

}  // namespace lumi
