/*
 * Keeps three pictures and a title, and picks the picture to draw from the widget's enabled and
 * highlighted state at each draw. Changes to the normal picture or the title go through adaptSize,
 * which refits the button until setContentSize fixes its size. Both paths end in fitTo, so the
 * title is centred again on every size change.
 */
#include "platform/widgets/Button.h"

namespace lumi {

Button* Button::create() {
    return createNode<Button>();
}

Button* Button::create(const std::string& normal, const std::string& pressed,
                       const std::string& disabled) {
    Button* button = create();
    button->loadTextureNormal(normal);
    button->loadTexturePressed(pressed);
    button->loadTextureDisabled(disabled);
    return button;
}

Button::Button() {
    setTouchEnabled(true);
}

bool Button::init() {
    // The title setters and getters use title_ without a null check, so init has to run before
    // them.
    title_.reset(Text::create());
    title_->setAnchorPoint({0.5f, 0.5f});
    addChild(title_.get());
    return Widget::init();
}

void Button::loadTextureNormal(const std::string& name) {
    normal_.load(name);
    adaptSize();
}

void Button::loadTexturePressed(const std::string& name) {
    pressed_.load(name);
}

void Button::loadTextureDisabled(const std::string& name) {
    disabled_.load(name);
}

void Button::setScale9Enabled(bool enabled) {
    // All three change together, which lets the getters answer from the normal picture alone.
    for (Picture* picture : {&normal_, &pressed_, &disabled_}) {
        picture->setScale9(enabled);
    }
}

void Button::setCapInsets(Rect insets) {
    for (Picture* picture : {&normal_, &pressed_, &disabled_}) {
        picture->setCapInsets(insets);
    }
}

void Button::setContentSize(Size size) {
    // From here on adaptSize does nothing, so later pictures and titles no longer resize the
    // button.
    customSize_ = true;
    fitTo(size);
}

void Button::setTitleText(const std::string& text) {
    title_->setString(text);
    adaptSize();
}

void Button::setTitleFontName(const std::string& fontName) {
    title_->setFontName(fontName);
    adaptSize();
}

void Button::setTitleFontSize(float size) {
    title_->setFontSize(size);
    adaptSize();
}

void Button::setTitleColor(Color3B color) {
    // Color3B carries no alpha, so setting a colour also makes the title opaque.
    title_->setTextColor({color.r, color.g, color.b, 255});
}

Color3B Button::getTitleColor() const {
    Color4B color = title_->getTextColor();
    return {color.r, color.g, color.b};
}

void Button::adaptSize() {
    if (!customSize_) {
        fitTo(normal_.empty() ? title_->getContentSize() : normal_.pointSize());
    }
}

void Button::fitTo(Size size) {
    // Calls the base version because Button's own would mark the size as custom and end automatic
    // sizing.
    Widget::setContentSize(size);
    title_->setPosition(size.width / 2, size.height / 2);
}

const Picture& Button::currentPicture() const {
    // Disabled is tested before pressed; a state without its own picture falls through to the
    // normal one.
    if (!isEnabled() && !disabled_.empty()) {
        return disabled_;
    }
    if (isHighlighted() && !pressed_.empty()) {
        return pressed_;
    }
    return normal_;
}

void Button::draw(DrawContext& context, const Transform& nodeToFrame,
                  std::uint8_t displayedOpacity) {
    currentPicture().draw(context, nodeToFrame, getContentSize(), tint(displayedOpacity));
}

}  // namespace lumi
