/*
 * Draws a panel's background in two layers, the solid colour first and the picture over it, both
 * filling the content size and both affected by the panel's colour and opacity.
 */
#include "platform/widgets/Layout.h"

#include "platform/render/DrawContext.h"

namespace lumi {

Layout* Layout::create() {
    return createNode<Layout>();
}

Layout::Layout() {
    // Replaces the centred anchor set by Widget's constructor.
    setAnchorPoint({0, 0});
}

void Layout::setBackgroundColor(Color3B color) {
    backgroundColor_ = color;
    solidBackground_ = true;
}

void Layout::draw(DrawContext& context, const Transform& nodeToFrame,
                  std::uint8_t displayedOpacity) {
    Size size = getContentSize();
    if (solidBackground_) {
        // The two opacities multiply, rounding down: 128 under 128 gives 16384 / 255 = 64. At 0
        // the rectangle is skipped.
        auto alpha =
            static_cast<std::uint8_t>(unsigned{backgroundOpacity_} * displayedOpacity / 255);
        if (alpha > 0) {
            Color3B tintColor = getColor();
            Color4B color{static_cast<std::uint8_t>(backgroundColor_.r * tintColor.r / 255),
                          static_cast<std::uint8_t>(backgroundColor_.g * tintColor.g / 255),
                          static_cast<std::uint8_t>(backgroundColor_.b * tintColor.b / 255), alpha};
            context.drawSolidRect(nodeToFrame, {{0, 0}, size}, color);
        }
    }
    backgroundImage_.draw(context, nodeToFrame, size, tint(displayedOpacity));
}

}  // namespace lumi
