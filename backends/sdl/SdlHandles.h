#pragma once

#include <SDL.h>

#include <memory>

namespace lumi {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct WindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;

// Renderers are shared so that textures can tell whether theirs still lives.
inline std::shared_ptr<SDL_Renderer> shareRenderer(SDL_Renderer* renderer) {
    return std::shared_ptr<SDL_Renderer>(renderer, SDL_DestroyRenderer);
}

}  // namespace lumi
