#pragma once

#include <string>

#include "platform/render/Picture.h"
#include "platform/widgets/Widget.h"

namespace lumi {

// A picture as a widget: at its own size, or stretched (or nine-sliced) to a
// size that has been set.
class ImageView : public Widget {
  public:
    static ImageView* create();
    static ImageView* create(const std::string& name);
    const char* kindName() const override { return "ImageView"; }

    void loadTexture(const std::string& name);
    const std::string& getTextureName() const { return picture_.name(); }
    void setScale9Enabled(bool enabled) { picture_.setScale9(enabled); }
    bool isScale9Enabled() const { return picture_.isScale9(); }
    void setCapInsets(Rect insets) { picture_.setCapInsets(insets); }
    void setContentSize(Size size) override;

  protected:
    void draw(DrawContext& context, const Transform& nodeToFrame,
              std::uint8_t displayedOpacity) override;

  private:
    Picture picture_;
    bool customSize_ = false;
};

}  // namespace lumi
