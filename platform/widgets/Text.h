#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/device/Renderer.h"
#include "platform/widgets/Widget.h"

namespace lumi {

// A text in a font file. It is rasterised at its size times the view's scale,
// so it stays sharp on any frame, and drawn at its size in points. Its content
// size follows the rendered text; with a text area the width is the area's and
// lines wrap inside it (a zero area height lets the height follow the text).
class Text : public Widget {
  public:
    static Text* create();
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    // The width in points of the text unwrapped (its widest line), found
    // without rasterising it where the renderer can.
    static float measureWidth(const std::string& text, const std::string& fontName, float fontSize);
    // Has the renderer open now what a text of this font, size and wrap
    // width (0: none) will need, so that the frame that makes it renders it
    // alone.
    static void prepare(const std::string& text, const std::string& fontName, float fontSize,
                        float wrapPoints);
    Text();
    const char* kindName() const override { return "Text"; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setTextColor(Color4B color) { textColor_ = color; }
    Color4B getTextColor() const { return textColor_; }
    void setTextAreaSize(Size size);
    Size getTextAreaSize() const { return areaSize_; }
    void setTextHorizontalAlignment(TextAlign align);
    TextAlign getTextHorizontalAlignment() const { return align_; }

  protected:
    void draw(DrawContext& context, const Transform& nodeToFrame,
              std::uint8_t displayedOpacity) override;

  private:
    // Null without a renderer or a font.
    static std::optional<TextRequest> requestFor(const std::string& text,
                                                 const std::string& fontName, float fontSize,
                                                 float wrapPoints, TextAlign align);
    void render();
    Size renderedPointSize() const;

    std::string text_;
    std::string fontName_;
    float fontSize_ = 20;
    Color4B textColor_;
    Size areaSize_;
    TextAlign align_ = TextAlign::Left;
    std::shared_ptr<Texture> texture_;
    float renderedScale_ = 0;
};

}  // namespace lumi
