#pragma once

#include <memory>

#include "backends/Backends.h"
#include "platform/device/Renderer.h"

namespace lumidrift {

// The headless back end with its drawing left out: pictures and texts are
// still loaded and measured by it, so every node has the size it has in the
// game, but no pixel is filled. A replay reads the screen's nodes and rules,
// never its pixels, and this makes a frame far cheaper.
class UndrawnBackend final : public lumi::Backend, private lumi::Renderer {
  public:
    explicit UndrawnBackend(std::unique_ptr<lumi::HeadlessBackend> headless)
        : headless_(std::move(headless)) {}

    const lumi::HeadlessBackend& headless() const { return *headless_; }

    lumi::Size frameSize() const override { return headless_->frameSize(); }
    lumi::Renderer& renderer() override { return *this; }
    lumi::AudioDevice& audio() override { return headless_->audio(); }
    void pollInput(std::vector<lumi::InputEvent>& events) override { headless_->pollInput(events); }
    void waitForNextFrame(double intervalSeconds) override {
        headless_->waitForNextFrame(intervalSeconds);
    }

  private:
    std::shared_ptr<lumi::Texture> loadPicture(const std::string& path) override {
        return headless_->renderer().loadPicture(path);
    }
    std::shared_ptr<lumi::Texture> renderText(const lumi::TextRequest& request) override {
        return headless_->renderer().renderText(request);
    }
    void beginFrame(lumi::Color4B) override {}
    void drawTriangles(const lumi::Texture*, std::span<const lumi::Vertex>,
                       std::span<const int>) override {}
    std::shared_ptr<const lumi::FramePicture> readFrame(std::optional<lumi::PixelRect>) override {
        return nullptr;
    }
    void endFrame() override {}

    std::unique_ptr<lumi::HeadlessBackend> headless_;
};

}  // namespace lumidrift
