#pragma once

#include <vector>

#include "platform/device/Backend.h"

union SDL_Event;

namespace lumi {

// Turns SDL's events into the game's: the left mouse button stands in for
// the finger, named keys pass on, minimising the window sends the game to
// the background. Positions are taken as SDL reports them, which with a
// logical renderer size is already in frame pixels.
class WindowInput {
  public:
    // What the window does itself; the game never sees these keys.
    enum class WindowRequest { None, ToggleFullscreen };

    WindowRequest translate(const SDL_Event& event, std::vector<InputEvent>& events);

  private:
    void press(Vec2 position, std::vector<InputEvent>& events);
    void move(Vec2 position, std::vector<InputEvent>& events);
    void release(Vec2 position, std::vector<InputEvent>& events);
    void cancelTouch(std::vector<InputEvent>& events);
    void enterBackground(std::vector<InputEvent>& events);
    void enterForeground(std::vector<InputEvent>& events);
    WindowRequest keyDown(const SDL_Event& event, std::vector<InputEvent>& events);
    void windowEvent(const SDL_Event& event, std::vector<InputEvent>& events);

    bool touching_ = false;
    Vec2 lastTouch_;
    bool inBackground_ = false;
};

}  // namespace lumi
