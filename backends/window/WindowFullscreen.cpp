/*
 * Entering stores the window's rectangle, whose presence also marks fullscreen as active, and
 * decides whether the window must be resized by hand; leaving relies on both, so the two calls
 * must alternate, as toggle ensures.
 */
#include "backends/window/WindowFullscreen.h"

namespace lumi {

WindowBorders windowBorders(SDL_Window& window) {
    WindowBorders borders;
    if (SDL_GetWindowBordersSize(&window, &borders.top, &borders.left, &borders.bottom,
                                 &borders.right) != 0) {
        // A failed query counts as no borders, so framed() then answers false.
        return {};
    }
    return borders;
}

bool framed(WindowBorders borders) {
    return borders.top + borders.left + borders.bottom + borders.right > 0;
}

void WindowFullscreen::toggle(SDL_Window& window) {
    if (active()) {
        leave(window);
    } else {
        enter(window);
    }
}

void WindowFullscreen::enter(SDL_Window& window) {
    SDL_Rect windowed;
    SDL_GetWindowPosition(&window, &windowed.x, &windowed.y);
    SDL_GetWindowSize(&window, &windowed.w, &windowed.h);
    windowed_ = windowed;
    SDL_Rect display;
    // Negative on failure: the bounds query below is then skipped and the unset rectangle is never
    // read.
    int index = SDL_GetWindowDisplayIndex(&window);
    // SDL no longer moves a window it counts as fullscreen, so it moves first.
    coversItself_ =
        !framed(windowBorders(window)) && index >= 0 && SDL_GetDisplayBounds(index, &display) == 0;
    if (coversItself_) {
        SDL_SetWindowPosition(&window, display.x, display.y);
        SDL_SetWindowSize(&window, display.w, display.h);
    }
    SDL_SetWindowFullscreen(&window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void WindowFullscreen::leave(SDL_Window& window) {
    SDL_SetWindowFullscreen(&window, 0);
    if (coversItself_) {
        SDL_SetWindowSize(&window, windowed_->w, windowed_->h);
        SDL_SetWindowPosition(&window, windowed_->x, windowed_->y);
    }
    // Cleared last, since the size and place above are read from it.
    windowed_.reset();
}

}  // namespace lumi
