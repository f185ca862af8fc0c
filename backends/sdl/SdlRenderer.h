#pragma once

#include <memory>
#include <vector>

#include "backends/sdl/FontCache.h"
#include "backends/sdl/GeometryClip.h"
#include "backends/sdl/PictureDecodes.h"
#include "backends/sdl/RecordedFrame.h"
#include "backends/sdl/TriangleSplit.h"
#include "platform/device/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace lumi {

// The engine's renderer over an SDL renderer, shared by the window and the
// headless back end so that both draw the same pixels from the same calls.
class SdlRenderer : public Renderer {
  public:
    enum class Target {
        // The renderer's own target is the frame: a surface of the frame size.
        Direct,
        // The renderer draws into a window whose logical size is the frame.
        // Frames are drawn straight into the window at endFrame; only a frame
        // with a capture is drawn into a texture of the frame size, which the
        // capture reads and endFrame scales into the window. Captures then
        // have the frame size whatever the window's size, and show exactly
        // what the window shows.
        Window,
    };

    SdlRenderer(std::shared_ptr<SDL_Renderer> renderer, int frameWidth, int frameHeight,
                Target target);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    std::shared_ptr<Texture> loadPicture(const std::string& path) override;
    void preparePicture(const std::string& path) override { decodes_.start(path); }
    // An empty text gives a texture 0 pixels wide and one line high, which
    // draws nothing.
    std::shared_ptr<Texture> renderText(const TextRequest& request) override;

    void beginFrame(Color4B clearColor) override;
    void drawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                       std::span<const int> indices) override;
    std::shared_ptr<const FramePicture> readFrame(std::optional<PixelRect> part) override;
    void endFrame() override;

  private:
    void submit(const SdlTexture* texture, std::span<const Vertex> vertices,
                std::span<const int> indices);
    bool drawFrameTexture();
    std::string breakAtDesignSize(const TextRequest& request, float pixelSize,
                                  const std::string& lines);

    std::shared_ptr<SDL_Renderer> renderer_;
    int frameWidth_;
    int frameHeight_;
    bool windowTarget_;
    // SDL's software renderer, headless or in a window: textured triangles
    // are cut to sizes it maps without overflowing.
    bool softwareTarget_ = false;
    // Window only: the frame's calls, and the texture a captured frame is
    // drawn into, made on the first capture.
    RecordedFrame recorded_;
    SDL_Texture* frameTexture_ = nullptr;
    bool frameTextureDrawn_ = false;
    FontCache fonts_;
    PictureDecodes decodes_;
    // Reused by every draw call, so drawing allocates nothing once warm.
    std::vector<SDL_Vertex> sdlVertices_;
    GeometryClip clip_;
    TriangleSplit split_;
};

}  // namespace lumi
