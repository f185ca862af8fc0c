#include "backends/sdl/SdlTexture.h"

#include <SDL.h>

#include <utility>

namespace lumi {

std::shared_ptr<SdlTexture> SdlTexture::upload(const std::shared_ptr<SDL_Renderer>& renderer,
                                               SDL_Surface& surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer.get(), &surface);
    if (texture == nullptr) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return std::make_shared<SdlTexture>(texture, renderer, surface.w, surface.h);
}

std::shared_ptr<SdlTexture> SdlTexture::blank(int width, int height) {
    return std::make_shared<SdlTexture>(nullptr, std::weak_ptr<SDL_Renderer>(), width, height);
}

SdlTexture::SdlTexture(SDL_Texture* texture, std::weak_ptr<SDL_Renderer> renderer, int width,
                       int height)
    : texture_(texture), renderer_(std::move(renderer)), width_(width), height_(height) {}

SdlTexture::~SdlTexture() {
    if (texture_ != nullptr && !renderer_.expired()) {
        SDL_DestroyTexture(texture_);
    }
}

}  // namespace lumi
