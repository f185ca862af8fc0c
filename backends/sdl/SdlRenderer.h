#pragma once

#include <memory>
#include <vector>

#include "backends/sdl/FontCache.h"
#include "backends/sdl/GeometryClip.h"
#include "backends/sdl/PictureDecodes.h"
#include "backends/sdl/RecordedFrame.h"
#include "backends/sdl/StripReadback.h"
#include "backends/sdl/TriangleSplit.h"
#include "platform/device/Renderer.h"

namespace lumi {

// The engine's renderer over an SDL renderer, shared by the window and the
// headless back end so that both draw the same pixels from the same calls.
class SdlRenderer : public Renderer {
  public:
    enum class Target {
        // The renderer's own target is the frame: a surface of the frame size.
        Direct,
        // The renderer draws into a window whose logical size is the frame.
        // Frames are drawn straight into the window at endFrame; a frame
        // with a capture is then drawn into a texture of the frame size as
        // well, which is read back over the next frames. Captures then have
        // the frame size whatever the window's size.
        Window,
    };

    SdlRenderer(std::shared_ptr<SDL_Renderer> renderer, int frameWidth, int frameHeight,
                Target target);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    std::shared_ptr<Texture> loadPicture(const std::string& path) override;
    void preparePicture(const std::string& path) override { decodes_.start(path); }
    void prepareText(const TextRequest& request) override;
    // An empty text gives a texture 0 pixels wide and one line high, which
    // draws nothing.
    std::shared_ptr<Texture> renderText(const TextRequest& request) override;
    int measureTextWidth(const TextRequest& request) override;

    void beginFrame(Color4B clearColor) override;
    void drawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                       std::span<const int> indices) override;
    std::shared_ptr<const FramePicture> readFrame(std::optional<PixelRect> part) override;
    void endFrame() override;
    void finishReads() override;

  private:
    // A glyph is at most as large as the frame's longer side.
    int glyphPixelSize(float requested) const;
    void submit(const SdlTexture* texture, std::span<const Vertex> vertices,
                std::span<const int> indices);
    bool drawFrameTexture(const RecordedFrame& frame, std::size_t first, std::size_t count);
    void drawHeldFrame(std::size_t draws);
    void holdCapturedFrame();
    void startReads(bool frameDrawn);
    std::shared_ptr<const FramePicture> readFrameTexture(SDL_Rect area);
    std::string breakAtDesignSize(const TextRequest& request, const std::string& lines);
    int designPointSize(const TextRequest& request) const;

    std::shared_ptr<SDL_Renderer> renderer_;
    int frameWidth_;
    int frameHeight_;
    bool windowTarget_;
    // SDL's software renderer, headless or in a window: textured triangles
    // are cut to sizes it maps without overflowing.
    bool softwareTarget_ = false;
    // Window only: the frame's calls, and the texture a captured frame is
    // drawn into and read back from.
    // RGB888 rather than ARGB8888: blending onto a target with alpha leaves
    // 253 or 254 in it, which a capture must not show.
    static constexpr Uint32 frameTextureFormat = SDL_PIXELFORMAT_RGB888;
    RecordedFrame recorded_;
    // The last frame with a capture, until it is drawn into the texture.
    RecordedFrame captured_;
    bool holdingCapturedFrame_ = false;
    std::size_t heldDrawsDrawn_ = 0;
    SDL_Texture* frameTexture_ = nullptr;
    int framesShown_ = 0;
    // A GL renderer's, to start drawing the frame texture at once.
    using GlFlush = void (*)();
    GlFlush glFlush_ = nullptr;
    StripReadback readback_;
    FontCache fonts_;
    PictureDecodes decodes_;
    // Reused by every draw call, so drawing allocates nothing once warm.
    std::vector<SDL_Vertex> sdlVertices_;
    GeometryClip clip_;
    TriangleSplit split_;
};

}  // namespace lumi
