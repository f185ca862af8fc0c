// The keys desktop players of puzzle games expect. Each acts only where the
// matching button or swipe would: nothing during the intro, and under a popup
// only the popup's own keys.

#include <algorithm>

#include "data/SettingsKeys.h"
#include "platform/director/Director.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Layout.h"
#include "play/PlayScene.h"
#include "ui/MessagePopup.h"

namespace lumidrift {

namespace {

std::optional<Direction> swipeOfKey(const std::string& key) {
    if (key == "up" || key == "w") {
        return Direction::Up;
    }
    if (key == "down" || key == "s") {
        return Direction::Down;
    }
    if (key == "left" || key == "a") {
        return Direction::Left;
    }
    if (key == "right" || key == "d") {
        return Direction::Right;
    }
    return std::nullopt;
}

// The popup drawn on top, if one is open.
MessagePopup* topPopup(lumi::Node* root) {
    const auto& children = root->getChildren();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        auto* popup = dynamic_cast<MessagePopup*>(*child);
        if (popup != nullptr && popup->isVisible()) {
            return popup;
        }
    }
    return nullptr;
}

std::vector<lumi::Button*> buttonsOf(lumi::Node* popup) {
    std::vector<lumi::Button*> buttons;
    for (lumi::Node* panel : popup->getChildren()) {
        for (lumi::Node* item : panel->getChildren()) {
            if (auto* button = dynamic_cast<lumi::Button*>(item)) {
                buttons.push_back(button);
            }
        }
    }
    // A popup's first button sits right of its second, or above it.
    std::sort(buttons.begin(), buttons.end(), [](lumi::Button* a, lumi::Button* b) {
        return a->getPositionX() + a->getPositionY() > b->getPositionX() + b->getPositionY();
    });
    return buttons;
}

// A tap in the middle of the button, as the player's finger would give it.
void tap(lumi::Button* button) {
    lumi::Rect box = button->getBoundingBox();
    lumi::Vec2 middle = button->getParent()->convertToWorldSpace(
        {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
    lumi::Director& director = lumi::Director::getInstance();
    lumi::Vec2 pixels = director.view().designToFrame(middle);
    director.handleTouch(lumi::TouchPhase::Began, pixels);
    director.handleTouch(lumi::TouchPhase::Ended, pixels);
}

}  // namespace

void PlayScene::setupKeys() {
    auto listener = lumi::KeyListener::create();
    listener->onKeyPressed = [this](const std::string& key) { onKey(key); };
    lumi::Director::getInstance().eventDispatcher().addKeyListener(listener, this);
}

void PlayScene::onKey(const std::string& key) {
    if (MessagePopup* popup = topPopup(root_)) {
        std::vector<lumi::Button*> buttons = buttonsOf(popup);
        if (buttons.empty()) {
            return;
        }
        if (key == "return" || key == "space") {
            tap(buttons.front());
        } else if (key == "escape") {
            tap(buttons.back());
        }
        return;
    }
    if (key == "escape" && layoutMenu_->isVisible()) {
        pressResume();
    } else if (key == "escape") {
        pressMenu();
    } else if (key == "r") {
        pressRestart();
    } else if (key == "m") {
        toggleSetting(settings_keys::kSoundOn);
    } else if (!layoutMenu_->isVisible()) {
        // The open menu covers the board and the undo button.
        boardKey(key);
    }
}

void PlayScene::boardKey(const std::string& key) {
    if (key == "z" || key == "u" || key == "backspace") {
        pressUndo();
    } else if (std::optional<Direction> direction = swipeOfKey(key)) {
        onSwipe(*direction);
    }
}

}  // namespace lumidrift
