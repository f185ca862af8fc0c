#include "backends/sdl/SdlLibraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <stdexcept>
#include <string>

namespace lumi {

namespace {

int holders = 0;

}  // namespace

SdlLibraries::SdlLibraries() {
    if (holders == 0) {
        // No subsystem here: the headless back end must not touch video or
        // audio drivers. The window starts the subsystems it needs itself.
        if (SDL_Init(0) != 0) {
            throw std::runtime_error(std::string("cannot start SDL: ") + SDL_GetError());
        }
        if (TTF_Init() != 0) {
            std::string error = TTF_GetError();
            SDL_Quit();
            throw std::runtime_error("cannot start SDL_ttf: " + error);
        }
        IMG_Init(IMG_INIT_PNG);
    }
    ++holders;
}

SdlLibraries::~SdlLibraries() {
    if (--holders == 0) {
        IMG_Quit();
        TTF_Quit();
        SDL_Quit();
    }
}

}  // namespace lumi
