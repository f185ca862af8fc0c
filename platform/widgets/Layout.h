#pragma once

#include <string>

#include "platform/render/Picture.h"
#include "platform/widgets/Widget.h"

namespace lumi {

// A panel: a rectangle of solid colour and/or a background picture behind its
// children. It takes no touches unless touch-enabled; then, while visible, it
// claims the touches inside it and, swallowing, blocks what lies below.
class Layout : public Widget {
  public:
    static Layout* create();
    Layout();
    const char* kindName() const override { return "Layout"; }

    // Turns the solid background on.
    void setBackgroundColor(Color3B color);
    Color3B getBackgroundColor() const { return backgroundColor_; }
    bool hasBackgroundColor() const { return solidBackground_; }
    // The background colour's own opacity, under the panel's opacity.
    void setBackgroundColorOpacity(std::uint8_t opacity) { backgroundOpacity_ = opacity; }
    std::uint8_t getBackgroundColorOpacity() const { return backgroundOpacity_; }

    void setBackgroundImage(const std::string& name) { backgroundImage_.load(name); }
    const std::string& getBackgroundImage() const { return backgroundImage_.name(); }
    void setBackgroundImageScale9Enabled(bool enabled) { backgroundImage_.setScale9(enabled); }
    void setBackgroundImageCapInsets(Rect insets) { backgroundImage_.setCapInsets(insets); }

  protected:
    void draw(DrawContext& context, const Transform& nodeToFrame,
              std::uint8_t displayedOpacity) override;

  private:
    bool solidBackground_ = false;
    Color3B backgroundColor_;
    std::uint8_t backgroundOpacity_ = 255;
    Picture backgroundImage_;
};

}  // namespace lumi
