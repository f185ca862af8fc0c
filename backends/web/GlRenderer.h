#pragma once

#include <GLES2/gl2.h>

#include <memory>
#include <vector>

#include "backends/web/GlProgram.h"
#include "backends/web/GlyphText.h"
#include "platform/device/Renderer.h"

namespace lumi {

// The renderer of the browser: every triangle through one WebGL program,
// blended as the desktop renderer blends, into the canvas's frame.
class GlRenderer : public Renderer {
  public:
    GlRenderer(int frameWidth, int frameHeight);
    ~GlRenderer() override;
    // The canvas's new backing size, for the frames drawn from now on.
    void setFrameSize(int frameWidth, int frameHeight);

    std::shared_ptr<Texture> loadPicture(const std::string& path) override;
    std::shared_ptr<Texture> renderText(const TextRequest& request) override;
    void beginFrame(Color4B clearColor) override;
    void drawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                       std::span<const int> indices) override;
    std::shared_ptr<const FramePicture> readFrame(std::optional<PixelRect> part) override;
    void endFrame() override {}

  private:
    int frameWidth_;
    int frameHeight_;
    GlProgram program_;
    GlyphText text_;
    GLuint buffer_ = 0;
    std::shared_ptr<Texture> white_;
    std::vector<Vertex> expanded_;
};

}  // namespace lumi
