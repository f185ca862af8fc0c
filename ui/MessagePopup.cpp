/*
 * Builds each dialog in a task queued by showMessage or showAddUndo, then hands it to arrive,
 * which drops, shows or hides it. The queue of waiting popups is not kept apart: it is the
 * parent's own MessagePopup children, of which the visible one is open. Releasing a button runs
 * the handler made by answering, which closes the popup, runs the callback and presents the
 * earliest one left. Keys take the same path, as answerKey turns them into touches on the buttons.
 */
#include "ui/MessagePopup.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/actions/NodeActions.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/base/RefPtr.h"
#include "platform/director/Director.h"
#include "platform/director/View.h"
#include "platform/input/EventDispatcher.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Layout.h"
#include "platform/widgets/Text.h"
#include "ui/CentredText.h"
#include "ui/GameFont.h"

namespace lumidrift {

namespace {

// Positions inside the panel are measured from its lower left corner, so 250 is its middle across.
constexpr float kPanelWidth = 500;
constexpr float kButtonBaseline = 40;
constexpr float kTwoButtonsOffset = 100;
// The buttons' names, so the keys find them whatever the form.
constexpr const char* kFirstButton = "button_first";
constexpr const char* kSecondButton = "button_second";

// Null when the parent has no such child or it is no widget; callers then go on without dimming.
lumi::Widget* dimmingLayer(lumi::Node* parent) {
    return dynamic_cast<lumi::Widget*>(parent->getChildByName("layout_dim"));
}

// Holds the open popup and the waiting ones alike. One whose building is still queued is not a
// child yet and so is missing.
std::vector<MessagePopup*> popupsOn(lumi::Node* parent) {
    std::vector<MessagePopup*> popups;
    for (lumi::Node* child : parent->getChildren()) {
        if (auto* popup = dynamic_cast<MessagePopup*>(child)) {
            popups.push_back(popup);
        }
    }
    return popups;
}

lumi::Layout* makePanel(float height) {
    lumi::Layout* panel = lumi::Layout::create();
    panel->setBackgroundImage("popup_bg.png");
    panel->setBackgroundImageScale9Enabled(true);
    panel->setBackgroundImageCapInsets({{20, 20}, {20, 20}});
    panel->setContentSize({kPanelWidth, height});
    panel->setAnchorPoint({0.5f, 0.5f});
    panel->setTouchEnabled(true);
    panel->setSwallowTouches(true);
    return panel;
}

// The 460 wide text leaves 20 on each side of the panel. It is anchored at its bottom edge, 140
// up, so longer messages grow upwards and away from the buttons.
lumi::Text* makeMessage(const std::string& text) {
    lumi::Text* message = makeCentredText(text, 48, 460);
    message->setTextColor({237, 106, 90, 255});
    message->setAnchorPoint({0.5f, 0});
    message->setPosition(250, 140);
    return message;
}

lumi::Button* makeButton(const char* name, const std::string& title, lumi::Vec2 position,
                         std::function<void()> released) {
    lumi::Button* button = lumi::Button::create();
    button->setName(name);
    button->setTitleFontName(kGameFont);
    button->setTitleFontSize(40);
    button->setTitleColor({50, 50, 50});
    button->setTitleText(title);
    button->setAnchorPoint({0.5f, 0});
    button->setPosition(position);
    button->addTouchEventListener(
        [released = std::move(released)](lumi::Widget*, lumi::Widget::TouchEventType type) {
            // Only a release counts; the other touch events pass without effect.
            if (type == lumi::Widget::TouchEventType::Ended) {
                released();
            }
        });
    return button;
}

// Serves new popups and those that waited: the latter were hidden on arrival, and the dimming was
// switched off when the popup before them was answered, so both are made visible here.
void present(lumi::Node* parent, lumi::Node* popup) {
    popup->setVisible(true);
    popup->setScale(0.2f);
    popup->runAction(lumi::ScaleTo::create(0.3, 1));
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

// The one popup on show; the others on the parent wait behind it.
MessagePopup* openPopup(lumi::Node* parent) {
    for (MessagePopup* popup : popupsOn(parent)) {
        if (popup->isVisible()) {
            return popup;
        }
    }
    return nullptr;
}

// Numbers start at 1 and grow with each popup added to a parent, whichever parent it is.
std::uint64_t nextArrival() {
    static std::uint64_t arrivals = 0;
    return ++arrivals;
}

// A press and a release in the middle of the button, as a finger gives them,
// so that the button's own handler decides what happens.
void tap(lumi::Node* button) {
    // The bounding box is in the coordinates of the button's parent, so the parent converts its
    // middle to world space; handleTouch is then given frame pixels.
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
    MessagePopup* popup = openPopup(parent);
    if (popup == nullptr) {
        return false;
    }
    // The panel is the first child the building task adds to the popup, and the buttons are
    // children of the panel.
    lumi::Node* panel = popup->getChildren().empty() ? nullptr : popup->getChildren().front();
    lumi::Node* first = panel ? panel->getChildByName(kFirstButton) : nullptr;
    lumi::Node* second = panel ? panel->getChildByName(kSecondButton) : nullptr;
    if (first != nullptr && (key == "return" || key == "space")) {
        tap(first);
    } else if (first != nullptr && key == "escape" && !popup->keepOpenOnEscape_) {
        // With a single button Escape releases that one, so a plain "OK" message can be dismissed
        // by it too.
        tap(second != nullptr ? second : first);
    }
    return true;
}

bool MessagePopup::isOpenOn(lumi::Node* parent) {
    return openPopup(parent) != nullptr;
}

MessagePopup* MessagePopup::create() {
    return lumi::createNode<MessagePopup>();
}

MessagePopup::~MessagePopup() = default;

void MessagePopup::showMessage(lumi::Node* parent, const std::string& text,
                               const std::string& firstTitle, const std::string& secondTitle,
                               bool twoButtons, Callback onFirst, Callback onSecond,
                               std::int32_t zOrder) {
    // The lambda copies the texts and callbacks, because it runs after this call has returned and
    // the caller's references may be gone.
    buildNextFrame(this, parent, [=, this](lumi::Node* host) {
        lumi::Text* message = makeMessage(text);
        // The panel follows the wrapped text: 140 below it for the buttons and 40 above. A message
        // 60 high gives a panel of 240, with the text from 140 to 200.
        lumi::Layout* panel = makePanel(message->getContentSize().height + 180);
        addChild(panel);
        panel->addChild(message);
        float middle = kPanelWidth / 2;
        lumi::Vec2 first{middle, kButtonBaseline};
        // A lone button stands in the middle at 250. With two, the first moves right to 350 and
        // the second stands left at 150.
        if (twoButtons) {
            first.x += kTwoButtonsOffset;
            panel->addChild(makeButton(kSecondButton, secondTitle,
                                       {middle - kTwoButtonsOffset, kButtonBaseline},
                                       answering(host, onSecond)));
        }
        panel->addChild(makeButton(kFirstButton, firstTitle, first, answering(host, onFirst)));
        // The second title counts only when its button is shown, so an unused title does not make
        // two equal questions differ.
        std::string question = text + '\n' + firstTitle + '\n' + (twoButtons ? secondTitle : "");
        arrive(host, question, zOrder);
    });
}

void MessagePopup::showAddUndo(lumi::Node* parent, const std::string& optionTitle,
                               Callback onOption) {
    buildNextFrame(this, parent, [=, this](lumi::Node* host) {
        lumi::Layout* panel = makePanel(300);
        addChild(panel);
        panel->addChild(
            makeButton(kFirstButton, optionTitle, {250, 200}, answering(host, onOption)));
        // An empty callback makes this button close the popup and do nothing else.
        panel->addChild(makeButton(kSecondButton, "Return", {250, 20}, answering(host, {})));
        arrive(host, optionTitle + "\nReturn", 0);
    });
}

void MessagePopup::arrive(lumi::Node* parent, const std::string& question, std::int32_t zOrder) {
    // Taken before this popup is added, so it is not compared with itself and an empty list means
    // that nothing is open or waiting.
    std::vector<MessagePopup*> others = popupsOn(parent);
    for (const MessagePopup* other : others) {
        if (other->question_ == question) {
            return;
        }
    }
    question_ = question;
    arrival_ = nextArrival();
    lumi::Size size = parent->getContentSize();
    setPosition(size.width / 2, size.height / 2);
    parent->addChild(this, zOrder);
    if (others.empty()) {
        present(parent, this);
    } else {
        setVisible(false);
    }
}

// The handler holds the parent and the popup as plain pointers: the button
// lives inside both, so they exist whenever it is released, and a counted
// hold would keep the tree alive through itself.
std::function<void()> MessagePopup::answering(lumi::Node* parent, Callback callback) {
    // The popup is hidden before the callback runs, so isOpenOn is already false inside it. A
    // callback may even ask the same question again: that popup is built in a later task, when
    // this one has left the parent and no longer counts as a repeat.
    return [this, parent, callback = std::move(callback)] {
        lumi::AudioPlayer::getInstance().playEffect("audio/tap.mp3");
        if (lumi::Widget* dim = dimmingLayer(parent)) {
            dim->setVisible(false);
        }
        setVisible(false);
        // The parent outlives this popup's removal, which may free the popup
        // and with it this handler.
        lumi::RefPtr<lumi::Node> host(parent);
        if (callback) {
            callback();
        }
        // Removal must come before the next popup is chosen; still a child, this one could have
        // the lowest arrival number and be presented again. After it only the local host is used,
        // as the captured values may be gone.
        removeFromParent();
        presentNextWaiting(host.get());
    };
}

// Picks by arrival number and not by place among the children, since popups may be added with
// different z-orders: of arrivals 5 and 3, number 3 is shown first.
void MessagePopup::presentNextWaiting(lumi::Node* parent) {
    MessagePopup* next = nullptr;
    for (MessagePopup* popup : popupsOn(parent)) {
        if (next == nullptr || popup->arrival_ < next->arrival_) {
            next = popup;
        }
    }
    if (next != nullptr) {
        present(parent, next);
    }
}

}  // namespace lumidrift
