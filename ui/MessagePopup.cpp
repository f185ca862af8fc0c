#include "ui/MessagePopup.h"

#include <utility>

#include "platform/actions/NodeActions.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/base/RefPtr.h"
#include "platform/director/Director.h"
#include "platform/director/View.h"
#include "platform/input/EventDispatcher.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Layout.h"
#include "platform/widgets/Text.h"

namespace lumidrift {

namespace {

constexpr const char* kFont = "font/pacifico.ttf";
constexpr float kPanelWidth = 500;
constexpr float kButtonBaseline = 40;
constexpr float kTwoButtonsOffset = 100;
// The buttons' names, so the keys find them whatever the form.
constexpr const char* kFirstButton = "button_first";
constexpr const char* kSecondButton = "button_second";

lumi::Widget* dimmingLayer(lumi::Node* parent) {
    return dynamic_cast<lumi::Widget*>(parent->getChildByName("layout_dim"));
}

// True while a popup other than the one closing is still shown on the parent:
// its dialog still needs the screen behind it dimmed and blocked.
bool anotherPopupIsOpen(lumi::Node* parent, const lumi::Node* closing) {
    for (lumi::Node* child : parent->getChildren()) {
        if (child != closing && child->isVisible() && dynamic_cast<MessagePopup*>(child)) {
            return true;
        }
    }
    return false;
}

void close(lumi::Node* parent, lumi::Node* popup, const MessagePopup::Callback& callback) {
    lumi::AudioPlayer::getInstance().playEffect("audio/tap.mp3");
    lumi::Widget* dim = dimmingLayer(parent);
    if (dim != nullptr && !anotherPopupIsOpen(parent, popup)) {
        dim->setVisible(false);
    }
    popup->setVisible(false);
    if (callback) {
        callback();
    }
    popup->removeFromParent();
}

lumi::Layout* makePanel(float height) {
    lumi::Layout* panel = lumi::Layout::create();
    panel->setBackgroundImage("popup_bg.png");
    panel->setBackgroundImageScale9Enabled(true);
    panel->setBackgroundImageCapInsets({{20, 20}, {20, 20}});
    panel->setContentSize({kPanelWidth, height});
    panel->setAnchorPoint({0.5f, 0.5f});
    return panel;
}

lumi::Text* makeMessage(const std::string& text) {
    lumi::Text* message = lumi::Text::create(text, kFont, 48);
    message->setTextAreaSize({460, 0});
    message->setTextHorizontalAlignment(lumi::TextAlign::Center);
    message->setTextColor({237, 106, 90, 255});
    message->setAnchorPoint({0.5f, 0});
    message->setPosition(250, 140);
    return message;
}

// The button's handler holds the parent and the popup as plain pointers: the
// button lives inside both, so they exist whenever it is released, and a
// counted hold would keep the tree alive through itself.
lumi::Button* makeButton(const char* name, const std::string& title, lumi::Vec2 position,
                         lumi::Node* parent, lumi::Node* popup, MessagePopup::Callback callback) {
    lumi::Button* button = lumi::Button::create();
    button->setName(name);
    button->setTitleFontName(kFont);
    button->setTitleFontSize(40);
    button->setTitleColor({50, 50, 50});
    button->setTitleText(title);
    button->setAnchorPoint({0.5f, 0});
    button->setPosition(position);
    button->addTouchEventListener([parent, popup, callback = std::move(callback)](
                                      lumi::Widget*, lumi::Widget::TouchEventType type) {
        if (type == lumi::Widget::TouchEventType::Ended) {
            close(parent, popup, callback);
        }
    });
    return button;
}

void present(lumi::Node* parent, lumi::Node* popup, std::int32_t zOrder) {
    popup->setScale(0.2f);
    popup->runAction(lumi::ScaleTo::create(0.3, 1));
    lumi::Size size = parent->getContentSize();
    popup->setPosition(size.width / 2, size.height / 2);
    parent->addChild(popup, zOrder);
    if (lumi::Widget* dim = dimmingLayer(parent)) {
        dim->setSwallowTouches(true);
        dim->setVisible(true);
    }
}

// Queues the building to the next frame. The task holds the parent too, so a
// screen replaced in between only receives a popup nobody sees.
void buildNextFrame(MessagePopup* popup, lumi::Node* parent,
                    std::function<void(lumi::Node* parent)> build) {
    lumi::Director::getInstance().performInMainThread(
        [parent = lumi::RefPtr<lumi::Node>(parent), build = std::move(build)] {
            build(parent.get());
        },
        popup);
}

// The open popup drawn on top: the highest z-order, the later of equals.
MessagePopup* topPopup(lumi::Node* parent) {
    MessagePopup* top = nullptr;
    for (lumi::Node* child : parent->getChildren()) {
        auto* popup = dynamic_cast<MessagePopup*>(child);
        if (popup != nullptr && popup->isVisible() &&
            (top == nullptr || popup->getLocalZOrder() >= top->getLocalZOrder())) {
            top = popup;
        }
    }
    return top;
}

// A press and a release in the middle of the button, as a finger gives them,
// so that the button's own handler decides what happens.
void tap(lumi::Node* button) {
    lumi::Rect box = button->getBoundingBox();
    lumi::Vec2 middle = button->getParent()->convertToWorldSpace(
        {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
    lumi::Director& director = lumi::Director::getInstance();
    lumi::Vec2 pixels = director.view().designToFrame(middle);
    director.handleTouch(lumi::TouchPhase::Began, pixels);
    director.handleTouch(lumi::TouchPhase::Ended, pixels);
}

}  // namespace

bool MessagePopup::answerKey(lumi::Node* parent, const std::string& key) {
    MessagePopup* popup = topPopup(parent);
    if (popup == nullptr) {
        return false;
    }
    lumi::Node* panel = popup->getChildren().empty() ? nullptr : popup->getChildren().front();
    lumi::Node* first = panel ? panel->getChildByName(kFirstButton) : nullptr;
    lumi::Node* second = panel ? panel->getChildByName(kSecondButton) : nullptr;
    if (first != nullptr && (key == "return" || key == "space")) {
        tap(first);
    } else if (first != nullptr && key == "escape") {
        tap(second != nullptr ? second : first);
    }
    return true;
}

MessagePopup* MessagePopup::create() {
    return lumi::createNode<MessagePopup>();
}

MessagePopup::~MessagePopup() = default;

void MessagePopup::showMessage(lumi::Node* parent, const std::string& text,
                               const std::string& firstTitle, const std::string& secondTitle,
                               bool twoButtons, Callback onFirst, Callback onSecond,
                               std::int32_t zOrder) {
    buildNextFrame(this, parent, [=, this](lumi::Node* host) {
        lumi::Text* message = makeMessage(text);
        lumi::Layout* panel = makePanel(message->getContentSize().height + 180);
        addChild(panel);
        panel->addChild(message);
        float middle = kPanelWidth / 2;
        lumi::Vec2 first{middle, kButtonBaseline};
        if (twoButtons) {
            first.x += kTwoButtonsOffset;
            panel->addChild(makeButton(kSecondButton, secondTitle,
                                       {middle - kTwoButtonsOffset, kButtonBaseline}, host, this,
                                       onSecond));
        }
        panel->addChild(makeButton(kFirstButton, firstTitle, first, host, this, onFirst));
        present(host, this, zOrder);
    });
}

void MessagePopup::showAddUndo(lumi::Node* parent, const std::string& optionTitle,
                               Callback onOption) {
    buildNextFrame(this, parent, [=, this](lumi::Node* host) {
        lumi::Layout* panel = makePanel(300);
        addChild(panel);
        panel->addChild(makeButton(kFirstButton, optionTitle, {250, 200}, host, this, onOption));
        panel->addChild(makeButton(kSecondButton, "Return", {250, 20}, host, this, {}));
        present(host, this, 0);
    });
}

}  // namespace lumidrift
