/*
 * Turns surfaces into SDL textures, either at once or, for a picture still being decoded, on the
 * first request for its SDL texture. Until then only the size given by the caller is known. A
 * texture holds its renderer weakly, so the late upload and the destructor both find out first
 * whether the renderer still exists.
 */
#include "backends/sdl/SdlTexture.h"

#include <SDL.h>

#include <utility>

#include "backends/sdl/PictureDecodes.h"

namespace lumi {

namespace {

// With alpha blending and linear filtering; null when the renderer refuses it.
SDL_Texture* makeTexture(SDL_Renderer& renderer, SDL_Surface& surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(&renderer, &surface);
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return texture;
}

}  // namespace

std::shared_ptr<SdlTexture> SdlTexture::upload(const std::shared_ptr<SDL_Renderer>& renderer,
                                               SDL_Surface& surface) {
    SDL_Texture* texture = makeTexture(*renderer, surface);
    if (texture == nullptr) {
        return nullptr;
    }
    return std::make_shared<SdlTexture>(texture, renderer, surface.w, surface.h);
}

std::shared_ptr<SdlTexture> SdlTexture::whenDecoded(const std::shared_ptr<SDL_Renderer>& renderer,
                                                    std::shared_ptr<PictureDecode> decode,
                                                    int width, int height) {
    auto texture = std::make_shared<SdlTexture>(nullptr, renderer, width, height);
    texture->decode_ = std::move(decode);
    return texture;
}

// Const for callers, yet the first call on a decoding picture changes the object and uses the
// renderer, so it belongs on the drawing thread.
SDL_Texture* SdlTexture::sdlTexture() const {
    if (decode_ != nullptr) {
        SurfacePtr pixels = decode_->take();
        // Dropped whatever comes of it, so the pixels are taken once. After a failed decode, a
        // refused upload or a vanished renderer, texture_ stays null and later calls return that
        // without another try.
        decode_ = nullptr;
        std::shared_ptr<SDL_Renderer> renderer = renderer_.lock();
        if (pixels != nullptr && renderer != nullptr) {
            texture_ = makeTexture(*renderer, *pixels);
        }
    }
    return texture_;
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
