#pragma once

#include <memory>

#include "platform/device/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace lumi {

class PictureDecode;

// A picture or a rendered text on one SDL renderer. The engine may keep
// textures a little longer than the back end (a scene dies after its
// renderer); SDL frees a renderer's textures with it, so a texture whose
// renderer is gone must not free itself again. Textures are always shared,
// so that a frame kept for drawing later can hold the ones it draws.
class SdlTexture : public Texture, public std::enable_shared_from_this<SdlTexture> {
  public:
    // Uploads the surface with alpha blending and linear filtering; null when
    // the renderer refuses it.
    static std::shared_ptr<SdlTexture> upload(const std::shared_ptr<SDL_Renderer>& renderer,
                                              SDL_Surface& surface);
    // Draws nothing but has a size, like an empty line of text.
    static std::shared_ptr<SdlTexture> blank(int width, int height);
    // A picture whose size its file gave while its pixels are still being
    // decoded: they go up the first time the texture is drawn, after the
    // decode if it is still running then. One that would not decode draws
    // nothing.
    static std::shared_ptr<SdlTexture> whenDecoded(const std::shared_ptr<SDL_Renderer>& renderer,
                                                   std::shared_ptr<PictureDecode> decode, int width,
                                                   int height);

    SdlTexture(SDL_Texture* texture, std::weak_ptr<SDL_Renderer> renderer, int width, int height);
    ~SdlTexture() override;
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    // A text rasterised smaller than it is shown reports the size it is shown
    // at; drawing scales it up.
    void setShownSize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    int pixelWidth() const override { return width_; }
    int pixelHeight() const override { return height_; }
    // Null for a texture that draws nothing. Uploads the pixels of a picture
    // made whenDecoded, the first time.
    SDL_Texture* sdlTexture() const;

  private:
    // Set by the first sdlTexture() of a picture made whenDecoded.
    mutable SDL_Texture* texture_;
    mutable std::shared_ptr<PictureDecode> decode_;
    std::weak_ptr<SDL_Renderer> renderer_;
    int width_;
    int height_;
};

}  // namespace lumi
