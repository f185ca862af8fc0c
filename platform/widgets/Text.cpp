/*
 * Turns a string into a texture at the view's pixel scale and draws it back at its size in points.
 * Each setter that affects the glyphs or their layout calls render, which replaces the texture and
 * updates the content size; the text colour is applied only in draw. Rendering, measuring and
 * preparing share requestFor, so they resolve fonts and scale sizes alike.
 */
#include "platform/widgets/Text.h"

#include <cstdio>

#include "platform/director/Director.h"
#include "platform/render/DrawContext.h"

namespace lumi {

Text* Text::create() {
    return createNode<Text>();
}

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    Text* label = create();
    // The fields are set directly so that only setString renders, once, with the final font and
    // size.
    label->fontName_ = fontName;
    label->fontSize_ = fontSize;
    label->setString(text);
    return label;
}

Text::Text() = default;

void Text::setString(const std::string& text) {
    text_ = text;
    render();
}

void Text::setFontName(const std::string& fontName) {
    fontName_ = fontName;
    render();
}

void Text::setFontSize(float size) {
    fontSize_ = size;
    render();
}

void Text::setTextAreaSize(Size size) {
    areaSize_ = size;
    render();
}

void Text::setTextHorizontalAlignment(TextAlign align) {
    align_ = align;
    render();
}

float Text::measureWidth(const std::string& text, const std::string& fontName, float fontSize) {
    std::optional<TextRequest> request = requestFor(text, fontName, fontSize, 0, TextAlign::Left);
    if (!request) {
        return 0;
    }
    int pixels = Director::getInstance().getRenderer()->measureTextWidth(*request);
    // The renderer measures in pixels, so the width is divided by the scale the request was made
    // with.
    return static_cast<float>(pixels) / request->pixelsPerPoint;
}

void Text::prepare(const std::string& text, const std::string& fontName, float fontSize,
                   float wrapPoints) {
    if (std::optional<TextRequest> request =
            requestFor(text, fontName, fontSize, wrapPoints, TextAlign::Left)) {
        Director::getInstance().getRenderer()->prepareText(*request);
    }
}

std::optional<TextRequest> Text::requestFor(const std::string& text, const std::string& fontName,
                                            float fontSize, float wrapPoints, TextAlign align) {
    Director& director = Director::getInstance();
    // Without a renderer or a font name there is quietly no request; a named font that can't be
    // found is also reported on stderr.
    if (director.getRenderer() == nullptr || fontName.empty()) {
        return std::nullopt;
    }
    std::string fontPath = director.fileUtils().fullPathForFilename(fontName);
    if (fontPath.empty()) {
        std::fprintf(stderr, "lumi: font not found: %s\n", fontName.c_str());
        return std::nullopt;
    }
    float scale = director.view().getScaleX();
    // Points become pixels here: at scale 2, size 20 becomes 40 and a wrap width of 150 becomes
    // 300.
    return TextRequest{
        fontPath, fontSize * scale, text, static_cast<int>(wrapPoints * scale), align, scale};
}

void Text::render() {
    // Recorded even when no texture results, or draw would see a changed scale and render again
    // every frame.
    renderedScale_ = Director::getInstance().view().getScaleX();
    // Dropped first, so a failed request leaves nothing to draw instead of the previous text.
    texture_ = nullptr;
    if (std::optional<TextRequest> request =
            requestFor(text_, fontName_, fontSize_, areaSize_.width, align_)) {
        texture_ = Director::getInstance().getRenderer()->renderText(*request);
    }
    Size rendered = renderedPointSize();
    // Each side of the area counts on its own: an area of 200 by 0 gives width 200 and the
    // rendered height.
    setContentSize({areaSize_.width > 0 ? areaSize_.width : rendered.width,
                    areaSize_.height > 0 ? areaSize_.height : rendered.height});
}

Size Text::renderedPointSize() const {
    // Covers text not yet rendered and keeps the divisions below from dividing by zero.
    if (texture_ == nullptr || renderedScale_ <= 0) {
        return {};
    }
    return {static_cast<float>(texture_->pixelWidth()) / renderedScale_,
            static_cast<float>(texture_->pixelHeight()) / renderedScale_};
}

void Text::draw(DrawContext& context, const Transform& nodeToFrame, std::uint8_t displayedOpacity) {
    // A new design resolution changes the pixel size the glyphs need.
    if (renderedScale_ != Director::getInstance().view().getScaleX()) {
        // This can change the content size too, so it comes before the box is read.
        render();
    }
    if (texture_ == nullptr) {
        return;
    }
    Size rendered = renderedPointSize();
    Size box = getContentSize();
    float x = 0;
    // In a box 200 wide, text 120 wide starts at 40 when centred and at 80 when right-aligned.
    if (align_ == TextAlign::Center) {
        x = (box.width - rendered.width) / 2;
    } else if (align_ == TextAlign::Right) {
        x = box.width - rendered.width;
    }
    Color3B tintColor = getColor();
    Color4B color{static_cast<std::uint8_t>(textColor_.r * tintColor.r / 255),
                  static_cast<std::uint8_t>(textColor_.g * tintColor.g / 255),
                  static_cast<std::uint8_t>(textColor_.b * tintColor.b / 255),
                  static_cast<std::uint8_t>(textColor_.a * displayedOpacity / 255)};
    // The text hangs from the top of the box: 30 high in a box of 100, its lower edge is at y =
    // 70.
    context.drawTexturedRect(*texture_, nodeToFrame, {{x, box.height - rendered.height}, rendered},
                             {{0, 0}, {1, 1}}, color);
}

}  // namespace lumi
