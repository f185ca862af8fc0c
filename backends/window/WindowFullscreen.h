#pragma once

#include <SDL.h>

#include <optional>

#include "backends/window/WindowFit.h"

namespace lumi {

// The title bar and frame the window manager has put round the window: none
// without a window manager, and none until it has framed the window, a
// little after the window shows.
WindowBorders windowBorders(SDL_Window& window);
bool framed(WindowBorders borders);

// F11's fullscreen, with a window manager and without one. SDL asks the
// window manager to make the window cover the display, and takes the
// display's size for granted: on a bare X server nobody answers, and the
// game would draw for a screen its window does not cover. A window that no
// window manager frames therefore covers the display itself, and takes back
// its own size and place when it leaves.
class WindowFullscreen {
  public:
    void toggle(SDL_Window& window);
    bool active() const { return windowed_.has_value(); }

  private:
    void enter(SDL_Window& window);
    void leave(SDL_Window& window);

    // The window's own area before fullscreen, kept while it lasts.
    std::optional<SDL_Rect> windowed_;
    bool coversItself_ = false;
};

}  // namespace lumi
