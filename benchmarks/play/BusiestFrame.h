#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "backends/baselines/BareQuads.h"
#include "platform/device/Backend.h"
#include "platform/device/Renderer.h"
#include "play/PlayScene.h"

namespace lumidrift::busiest {

// The play screen's busiest frame on the largest board, shared by the
// desktop's play benchmark and the browser's frame page so that both measure
// the same frame.

// 14 x 13 with every kind once and a teleport's twin; the dot starts at the
// bottom left, below the target, twelve cells up.
std::string largestMap();

// From the screen just opened to its busiest frame: the dot mid-move with
// its bar growing behind it, the icons turning and the offer of undos
// scaling in. Each frame advances the game one interval and then waits on
// the back end. Throws std::logic_error when the dot came to rest first.
void reachBusiestFrame(PlayScene& screen, lumi::Backend& backend);

// The running scene drawn once into the renderer, as a frame draws it.
void drawScreen(lumi::Renderer& renderer);

// Keeps the draw calls of one frame in the form the bare baselines take,
// each texture by the number the numbering gives it.
class RecordingRenderer final : public lumi::Renderer {
  public:
    using Numbering = std::function<int(const lumi::Texture&)>;
    explicit RecordingRenderer(Numbering numbering) : numbering_(std::move(numbering)) {}

    std::shared_ptr<lumi::Texture> loadPicture(const std::string&) override { return nullptr; }
    std::shared_ptr<lumi::Texture> renderText(const lumi::TextRequest&) override { return nullptr; }
    void beginFrame(lumi::Color4B) override {}
    void drawTriangles(const lumi::Texture* texture, std::span<const lumi::Vertex> vertices,
                       std::span<const int> indices) override;
    std::shared_ptr<const lumi::FramePicture> readFrame(std::optional<lumi::PixelRect>) override {
        return nullptr;
    }
    void endFrame() override {}

    std::vector<bare::QuadBatch> batches;

  private:
    Numbering numbering_;
};

}  // namespace lumidrift::busiest
