#pragma once

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/device/Backend.h"

namespace lumi::testing {

class FakeTexture : public Texture {
  public:
    FakeTexture(int width, int height, std::string source)
        : width_(width), height_(height), source_(std::move(source)) {}
    int pixelWidth() const override { return width_; }
    int pixelHeight() const override { return height_; }
    const std::string& source() const { return source_; }

  private:
    int width_;
    int height_;
    std::string source_;
};

struct DrawCall {
    const Texture* texture;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
};

// A picture whose writing is only noted, and waits for the gate when it has
// one: a test holds a write open with it, with no sleep. One whose pixels
// come later waits for them too, and fails when they are not read within
// a few seconds, rather than hang the test.
class FakePicture : public FramePicture {
  public:
    FakePicture(std::vector<std::string>& written, std::vector<std::thread::id>& freedOn,
                std::shared_future<void> gate, std::shared_future<void> pixels)
        : written_(written),
          freedOn_(freedOn),
          gate_(std::move(gate)),
          pixels_(std::move(pixels)) {}
    ~FakePicture() override { freedOn_.push_back(std::this_thread::get_id()); }
    std::optional<std::string> writePng(const std::string& path) const override {
        if (pixels_.valid() &&
            pixels_.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            return "its pixels were never read";
        }
        if (gate_.valid()) {
            gate_.wait();
        }
        written_.push_back(path);
        return std::nullopt;
    }

  private:
    std::vector<std::string>& written_;
    std::vector<std::thread::id>& freedOn_;
    std::shared_future<void> gate_;
    std::shared_future<void> pixels_;
};

// Pictures get the pixel size registered for their file name (100 x 100 by
// default). A text is 0.5 x its pixel size wide per character and one pixel
// size high per line, wrapping at whole characters.
class FakeRenderer : public Renderer {
  public:
    std::map<std::string, std::pair<int, int>> pictureSizes;
    std::vector<DrawCall> draws;
    std::vector<TextRequest> textRequests;
    // Filled on the thread that writes the pictures: read it once their
    // callbacks have run.
    std::vector<std::string> captures;
    std::vector<std::optional<PixelRect>> captureParts;
    // The threads the pictures were freed on, filled as captures have.
    std::vector<std::thread::id> picturesFreedOn;
    std::shared_future<void> gate;
    Color4B clearColor;
    bool captureSucceeds = true;
    // As a window does: a picture's pixels are read only by finishReads.
    bool readsLater = false;
    int framesEnded = 0;
    // "prepare NAME" and "load NAME" by file name, in the order asked.
    std::vector<std::string> pictureRequests;

    void preparePicture(const std::string& path) override {
        pictureRequests.push_back("prepare " + std::filesystem::path(path).filename().string());
    }

    std::shared_ptr<Texture> loadPicture(const std::string& path) override {
        pictureRequests.push_back("load " + std::filesystem::path(path).filename().string());
        std::string name = std::filesystem::path(path).filename().string();
        auto size = pictureSizes.count(name) ? pictureSizes[name] : std::pair{100, 100};
        return std::make_shared<FakeTexture>(size.first, size.second, path);
    }

    std::shared_ptr<Texture> renderText(const TextRequest& request) override {
        textRequests.push_back(request);
        float charWidth = request.pixelSize * 0.5f;
        int perLine = request.wrapPixels > 0
                          ? std::max(1, static_cast<int>(request.wrapPixels / charWidth))
                          : 1 << 30;
        int length = static_cast<int>(request.text.size());
        int lines = std::max(1, (length + perLine - 1) / perLine);
        int widest = std::min(length, perLine);
        return std::make_shared<FakeTexture>(static_cast<int>(widest * charWidth),
                                             static_cast<int>(lines * request.pixelSize),
                                             "text:" + request.text);
    }

    void beginFrame(Color4B color) override {
        clearColor = color;
        draws.clear();
    }

    void drawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                       std::span<const int> indices) override {
        draws.push_back(
            {texture, {vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}});
    }

    // Null while captureSucceeds is false. Each write of the picture adds its
    // path to captures once gate (when given) lets it go on.
    std::shared_ptr<const FramePicture> readFrame(std::optional<PixelRect> part) override {
        captureParts.push_back(part);
        if (!captureSucceeds) {
            setCaptureFailure("the frame cannot be read");
            return nullptr;
        }
        std::shared_future<void> pixels;
        if (readsLater) {
            pixels = readsUnderWay_.emplace_back().get_future().share();
        }
        return std::make_shared<FakePicture>(captures, picturesFreedOn, gate, pixels);
    }

    void finishReads() override {
        for (std::promise<void>& read : readsUnderWay_) {
            read.set_value();
        }
        readsUnderWay_.clear();
    }

    void endFrame() override { ++framesEnded; }

  private:
    std::vector<std::promise<void>> readsUnderWay_;
};

struct PlayedEffect {
    std::string path;
    float pitch;
    float pan;
    float gain;
};

class FakeAudio : public AudioDevice {
  public:
    std::vector<PlayedEffect> effects;
    float effectsVolume = -1;
    float musicVolume = -1;
    int musicPauses = 0;
    int musicResumes = 0;

    void playEffect(const std::string& path, float pitch, float pan, float gain) override {
        effects.push_back({path, pitch, pan, gain});
    }
    void setEffectsVolume(float volume) override { effectsVolume = volume; }
    void setMusicVolume(float volume) override { musicVolume = volume; }
    void pauseMusic() override { ++musicPauses; }
    void resumeMusic() override { ++musicResumes; }
};

class FakeBackend : public Backend {
  public:
    explicit FakeBackend(Size frame = {640, 1136}) : frame_(frame) {}

    FakeRenderer renderer_;
    FakeAudio audio_;
    // Handed out by pollInput, one batch per frame.
    std::map<int, std::vector<InputEvent>> inputByPoll;
    int polls = 0;
    int waits = 0;
    // The frames ended each time the back end heard that the last began.
    std::vector<int> lastFrameBegan;

    // As a browser window resized or a phone turned: the Director sees it at
    // the start of the next frame.
    void setFrame(Size frame) { frame_ = frame; }
    Size frameSize() const override { return frame_; }
    Renderer& renderer() override { return renderer_; }
    AudioDevice& audio() override { return audio_; }
    void pollInput(std::vector<InputEvent>& events) override {
        auto& batch = inputByPoll[polls++];
        events.insert(events.end(), batch.begin(), batch.end());
    }
    void waitForNextFrame(double) override { ++waits; }
    void lastFrameBegins() override { lastFrameBegan.push_back(renderer_.framesEnded); }
    CaptureTiming captureTiming() const override { return timing; }
    // As on the virtual clock, unless a test says otherwise.
    CaptureTiming timing = CaptureTiming::NextFrame;

  private:
    Size frame_;
};

}  // namespace lumi::testing
