#include "backends/window/WindowInput.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "platform/input/KeyNames.h"

namespace lumi {

namespace {

// SDL's own name for the key, in lower case, when the game knows it: the
// one list of key names lives with the engine, beside the scripts that
// press them.
std::optional<std::string> keyName(SDL_Keycode key) {
    if (key == SDLK_KP_ENTER) {
        key = SDLK_RETURN;
    }
    std::string name = SDL_GetKeyName(key);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (!isKeyName(name)) {
        return std::nullopt;
    }
    return name;
}

Vec2 buttonPosition(const SDL_MouseButtonEvent& button) {
    return {static_cast<float>(button.x), static_cast<float>(button.y)};
}

}  // namespace

WindowInput::WindowRequest WindowInput::translate(const SDL_Event& event,
                                                  std::vector<InputEvent>& events) {
    switch (event.type) {
        case SDL_QUIT:
            events.push_back({InputEvent::Kind::Quit, {}, {}});
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                press(buttonPosition(event.button), events);
            }
            break;
        case SDL_MOUSEMOTION:
            move({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}, events);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) {
                release(buttonPosition(event.button), events);
            }
            break;
        case SDL_KEYDOWN:
            return keyDown(event, events);
        case SDL_APP_WILLENTERBACKGROUND:
            enterBackground(events);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            enterForeground(events);
            break;
        case SDL_WINDOWEVENT:
            windowEvent(event, events);
            break;
        default:
            break;
    }
    return WindowRequest::None;
}

void WindowInput::press(Vec2 position, std::vector<InputEvent>& events) {
    if (touching_) {
        return;
    }
    touching_ = true;
    lastTouch_ = position;
    events.push_back({InputEvent::Kind::TouchBegan, position, {}});
}

void WindowInput::move(Vec2 position, std::vector<InputEvent>& events) {
    if (!touching_) {
        return;
    }
    lastTouch_ = position;
    events.push_back({InputEvent::Kind::TouchMoved, position, {}});
}

void WindowInput::release(Vec2 position, std::vector<InputEvent>& events) {
    if (!touching_) {
        return;
    }
    touching_ = false;
    events.push_back({InputEvent::Kind::TouchEnded, position, {}});
}

// A window that loses the mouse mid-drag may never see the button come up;
// the touch is cancelled then, as a phone cancels one when a call comes in.
void WindowInput::cancelTouch(std::vector<InputEvent>& events) {
    if (!touching_) {
        return;
    }
    touching_ = false;
    events.push_back({InputEvent::Kind::TouchCancelled, lastTouch_, {}});
}

// Minimising and the platform's own background event may both arrive for one
// change, and restoring a maximised window also reports "restored": the game
// hears of each change once.
void WindowInput::enterBackground(std::vector<InputEvent>& events) {
    if (inBackground_) {
        return;
    }
    cancelTouch(events);
    inBackground_ = true;
    events.push_back({InputEvent::Kind::Background, {}, {}});
}

void WindowInput::enterForeground(std::vector<InputEvent>& events) {
    if (!inBackground_) {
        return;
    }
    inBackground_ = false;
    events.push_back({InputEvent::Kind::Foreground, {}, {}});
}

// A held key repeats; the game hears the press once.
WindowInput::WindowRequest WindowInput::keyDown(const SDL_Event& event,
                                                std::vector<InputEvent>& events) {
    if (event.key.repeat != 0) {
        return WindowRequest::None;
    }
    SDL_Keycode key = event.key.keysym.sym;
    if (key == SDLK_F11) {
        return WindowRequest::ToggleFullscreen;
    }
    if (std::optional<std::string> name = keyName(key)) {
        events.push_back({InputEvent::Kind::Key, {}, *name});
    }
    return WindowRequest::None;
}

void WindowInput::windowEvent(const SDL_Event& event, std::vector<InputEvent>& events) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            enterBackground(events);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            enterForeground(events);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            cancelTouch(events);
            break;
        default:
            break;
    }
}

}  // namespace lumi
