// The keys desktop players of puzzle games expect. Each acts only where the
// matching button or swipe would: nothing during the intro, and under a popup
// only the popup's own keys.

#include "play/PlayKeys.h"

#include "data/SettingsKeys.h"
#include "platform/director/Director.h"
#include "play/PlayMenu.h"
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

}  // namespace

void PlayKeys::listen(lumi::Node* screen, lumi::Node* root, PlayMenu& menu, KeyActions actions) {
    root_ = root;
    menu_ = &menu;
    actions_ = std::move(actions);
    auto listener = lumi::KeyListener::create();
    listener->onKeyPressed = [this](const std::string& key) { onKey(key); };
    lumi::Director::getInstance().eventDispatcher().addKeyListener(listener, screen);
}

void PlayKeys::onKey(const std::string& key) {
    if (MessagePopup::answerKey(root_, key)) {
        return;
    }
    if (key == "escape" && menu_->isOpen()) {
        menu_->resume();
    } else if (key == "q" && menu_->isOpen()) {
        // Quit is one of the open menu's buttons; without a key for it a
        // keyboard player could not leave the level.
        actions_.quit();
    } else if (key == "escape") {
        menu_->open();
    } else if (key == "r") {
        actions_.restart();
    } else if (key == "m") {
        menu_->toggle(settings_keys::kSoundOn);
    } else if (!menu_->isOpen()) {
        // The open menu covers the board and the undo button.
        boardKey(key);
    }
}

void PlayKeys::boardKey(const std::string& key) {
    if (key == "z" || key == "u" || key == "backspace") {
        actions_.undo();
    } else if (std::optional<Direction> direction = swipeOfKey(key)) {
        actions_.swipe(*direction);
    }
}

}  // namespace lumidrift
