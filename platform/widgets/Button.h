#pragma once

#include <string>

#include "platform/render/Picture.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Widget.h"

namespace lumi {

// A touchable picture with an optional title in the middle. It shows its
// pressed picture while a touch is held on it and its disabled picture when
// disabled (the normal one where those are missing). Its size is the normal
// picture's (or the title's, with no picture) until a size is set. The title
// is a Text child, made by init and drawn over the picture.
class Button : public Widget {
  public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "");
    Button();
    bool init() override;
    const char* kindName() const override { return "Button"; }

    void loadTextureNormal(const std::string& name);
    void loadTexturePressed(const std::string& name);
    void loadTextureDisabled(const std::string& name);
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return normal_.isScale9(); }
    void setCapInsets(Rect insets);
    Rect getCapInsets() const { return normal_.getCapInsets(); }
    void setContentSize(Size size) override;

    void setTitleText(const std::string& text);
    const std::string& getTitleText() const { return title_->getString(); }
    void setTitleFontName(const std::string& fontName);
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return title_->getFontSize(); }
    void setTitleColor(Color3B color);
    Color3B getTitleColor() const;
    // The title's own node, for its anchor or scale.
    Text* getTitleRenderer() const { return title_.get(); }

  protected:
    ~Button() override = default;
    void draw(DrawContext& context, const Transform& nodeToFrame,
              std::uint8_t displayedOpacity) override;

  private:
    void adaptSize();
    // Sets the size and keeps the title in the middle.
    void fitTo(Size size);
    const Picture& currentPicture() const;

    Picture normal_;
    Picture pressed_;
    Picture disabled_;
    // Held as well as a child, so that a button whose children are taken away
    // still has a title to set.
    RefPtr<Text> title_;
    bool customSize_ = false;
};

}  // namespace lumi
