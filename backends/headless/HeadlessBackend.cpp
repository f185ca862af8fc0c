#include <SDL.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "backends/Backends.h"
#include "backends/sdl/SdlHandles.h"
#include "backends/sdl/SdlLibraries.h"
#include "backends/sdl/SdlRenderer.h"

namespace lumi {

namespace {

int framePixels(float length) {
    int pixels = static_cast<int>(std::lround(length));
    if (pixels < 1) {
        throw std::runtime_error("the frame must be at least 1 x 1 pixels");
    }
    return pixels;
}

// RGB888 for the reason the frame texture of the window gives: no stray alpha.
SurfacePtr makeFrameSurface(int width, int height) {
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888));
    if (surface == nullptr) {
        throw std::runtime_error(std::string("cannot allocate the frame: ") + SDL_GetError());
    }
    return surface;
}

std::shared_ptr<SDL_Renderer> makeSurfaceRenderer(SDL_Surface& surface) {
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(&surface);
    if (renderer == nullptr) {
        throw std::runtime_error(std::string("cannot make the renderer: ") + SDL_GetError());
    }
    return shareRenderer(renderer);
}

// Draws with SDL's software renderer into a surface in memory, which needs no
// video driver, so nothing probes for a display and nothing reads the
// environment. Software rendering is also what makes two runs byte-identical.
class SurfaceBackend final : public HeadlessBackend {
  public:
    explicit SurfaceBackend(const BackendOptions& options)
        : width_(framePixels(options.frame.width)),
          height_(framePixels(options.frame.height)),
          surface_(makeFrameSurface(width_, height_)),
          renderer_(makeSurfaceRenderer(*surface_), width_, height_, SdlRenderer::Target::Direct) {}

    Size frameSize() const override {
        return {static_cast<float>(width_), static_cast<float>(height_)};
    }
    Renderer& renderer() override { return renderer_; }
    AudioDevice& audio() override { return sounds_; }
    const SoundRecorder& sounds() const override { return sounds_; }
    RecordedSystem& system() override { return system_; }

    void pollInput(std::vector<InputEvent>&) override {}
    void waitForNextFrame(double) override { sounds_.finishFrame(); }
    // Scripted runs and tests see a capture report in the same frame every
    // time.
    CaptureTiming captureTiming() const override { return CaptureTiming::NextFrame; }

  private:
    SdlLibraries libraries_;
    int width_;
    int height_;
    SurfacePtr surface_;
    SdlRenderer renderer_;
    SoundRecorder sounds_;
    RecordedSystem system_;
};

}  // namespace

std::unique_ptr<HeadlessBackend> createHeadlessBackend(const BackendOptions& options) {
    return std::make_unique<SurfaceBackend>(options);
}

}  // namespace lumi
