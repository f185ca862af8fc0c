// The busiest frame of the play screen in the browser: the game's web back
// end drawing it, against raw WebGL drawing the same triangles with the same
// textures in the same context. The page calls lumidrift_bench_round for
// timed frames of both sides; each is timed up to a one-pixel read-back,
// which returns only once the GPU has finished the frame.
#include <GLES2/gl2.h>
#include <emscripten.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "backends/baselines/BareQuads.h"
#include "backends/web/WebBackend.h"
#include "benchmarks/play/BusiestFrame.h"
#include "benchmarks/web/BareWebGlQuads.h"
#include "data/Category.h"
#include "data/Level.h"
#include "platform/director/Director.h"
#include "platform/nodes/Scene.h"
#include "platform/plugins/Plugins.h"
#include "platform/plugins/testing/FakePluginSet.h"
#include "platform/services/DataDir.h"
#include "platform/services/SettingsStore.h"
#include "play/PlayScene.h"

namespace lumidrift {
namespace {

// The game's renderer as the screen sees it while it loads, noting the GL
// name of every texture it makes: a new texture is left bound when it has
// been filled.
class TextureNaming final : public lumi::Renderer {
  public:
    explicit TextureNaming(lumi::Renderer& game) : game_(game) {}

    std::shared_ptr<lumi::Texture> loadPicture(const std::string& path) override {
        return named(game_.loadPicture(path));
    }
    std::shared_ptr<lumi::Texture> renderText(const lumi::TextRequest& request) override {
        return named(game_.renderText(request));
    }
    void beginFrame(lumi::Color4B clear) override { game_.beginFrame(clear); }
    void drawTriangles(const lumi::Texture* texture, std::span<const lumi::Vertex> vertices,
                       std::span<const int> indices) override {
        game_.drawTriangles(texture, vertices, indices);
    }
    std::shared_ptr<const lumi::FramePicture> readFrame(
        std::optional<lumi::PixelRect> part) override {
        return game_.readFrame(part);
    }
    void endFrame() override { game_.endFrame(); }

    const std::map<const lumi::Texture*, int>& names() const { return names_; }

  private:
    std::shared_ptr<lumi::Texture> named(std::shared_ptr<lumi::Texture> texture) {
        if (texture != nullptr) {
            GLint bound = 0;
            glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
            names_[texture.get()] = bound;
        }
        return texture;
    }

    lumi::Renderer& game_;
    std::map<const lumi::Texture*, int> names_;
};

// The web back end with the texture-naming renderer in front of its own.
class NamingBackend final : public lumi::Backend {
  public:
    NamingBackend() : web_(lumi::createWebBackend("#canvas")), naming_(web_->renderer()) {}

    lumi::Size frameSize() const override { return web_->frameSize(); }
    lumi::Renderer& renderer() override { return naming_; }
    lumi::AudioDevice& audio() override { return web_->audio(); }
    void pollInput(std::vector<lumi::InputEvent>& events) override { web_->pollInput(events); }
    void waitForNextFrame(double interval) override { web_->waitForNextFrame(interval); }
    lumi::CaptureTiming captureTiming() const override { return web_->captureTiming(); }

    lumi::Renderer& gameRenderer() { return web_->renderer(); }
    const TextureNaming& naming() const { return naming_; }

  private:
    std::unique_ptr<lumi::Backend> web_;
    TextureNaming naming_;
};

// The play screen of the largest board at its busiest, the same frame as the
// desktop's play benchmark draws, on the game's web back end. Frames advance
// the game by one interval each, whatever the time they take.
class BusiestBoard {
  public:
    BusiestBoard() {
        lumi::Director& director = lumi::Director::getInstance();
        director.setBackend(&backend_);
        director.fileUtils().setSearchRoot("/");
        GameApplication::configureDirector();
        if (std::optional<std::string> problem = dataDir_.makeUsable()) {
            throw std::runtime_error("no settings folder: " + *problem);
        }
        settings_ = std::make_unique<lumi::SettingsStore>(dataDir_);
        settingsInstalled_.emplace(*settings_);
        category_.levels.push_back(&level_);
        reachBusiestFrame();
    }
    ~BusiestBoard() { lumi::Director::getInstance().reset(); }
    BusiestBoard(const BusiestBoard&) = delete;
    BusiestBoard& operator=(const BusiestBoard&) = delete;

    void drawGame() { busiest::drawScreen(backend_.gameRenderer()); }
    std::vector<bare::QuadBatch> recordFrame() const {
        const std::map<const lumi::Texture*, int>& names = backend_.naming().names();
        busiest::RecordingRenderer recorder(
            [&names](const lumi::Texture& texture) { return names.at(&texture); });
        busiest::drawScreen(recorder);
        return std::move(recorder.batches);
    }
    lumi::Size frameSize() const { return backend_.frameSize(); }

  private:
    void reachBusiestFrame() {
        lumi::Scene* scene = PlayScene::createScene(&category_, &level_);
        lumi::Director::getInstance().runWithScene(scene);
        busiest::reachBusiestFrame(*dynamic_cast<PlayScene*>(scene->getChildren().front()),
                                   backend_);
    }

    lumi::Director director_;
    lumi::Director::Installation directorInstalled_{director_};
    NamingBackend backend_;
    lumi::DataDir dataDir_{"/data"};
    std::unique_ptr<lumi::SettingsStore> settings_;
    std::optional<lumi::SettingsStore::Installation> settingsInstalled_;
    lumi::FakePluginSet plugins_;
    lumi::Plugins::Installation pluginsInstalled_{plugins_.all()};
    Category category_{1, "Benchmark"};
    Level level_{1, busiest::largestMap(), 14, 13};
};

struct Bench {
    BusiestBoard board;
    bare::BareWebGlQuads bare{static_cast<int>(board.frameSize().width),
                              static_cast<int>(board.frameSize().height), board.recordFrame()};
};

std::unique_ptr<Bench> bench;

// One frame's milliseconds: to the last call made, and to its pixels being
// readable.
struct FrameTime {
    double calls = 0;
    double whole = 0;
};

template <typename Draw>
FrameTime timed(Draw draw) {
    unsigned char pixel[4];
    double start = emscripten_get_now();
    draw();
    double called = emscripten_get_now();
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return {called - start, emscripten_get_now() - start};
}

struct Side {
    std::vector<double> calls;
    std::vector<double> whole;

    void add(FrameTime time) {
        calls.push_back(time.calls);
        whole.push_back(time.whole);
    }
};

std::vector<unsigned char> framePixels() {
    lumi::Size size = bench->board.frameSize();
    std::vector<unsigned char> pixels(static_cast<std::size_t>(size.width * size.height) * 4);
    glReadPixels(0, 0, static_cast<GLsizei>(size.width), static_cast<GLsizei>(size.height), GL_RGBA,
                 GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

}  // namespace
}  // namespace lumidrift

using lumidrift::bench;

// Both sides' frames, in two blocks of the given number each, the game's
// first when gameFirst: {"game": [ms...], "raw": [ms...]}, to the pixels
// read back, and "gameCalls", "rawCalls" to the last call made.
extern "C" EMSCRIPTEN_KEEPALIVE const char* lumidrift_bench_round(int frames, int gameFirst) {
    static std::string text;
    lumidrift::Side game;
    lumidrift::Side raw;
    for (int side = 0; side < 2; ++side) {
        bool gameSide = (side == 0) == (gameFirst != 0);
        for (int i = 0; i < frames; ++i) {
            if (gameSide) {
                game.add(lumidrift::timed([] { bench->board.drawGame(); }));
            } else {
                raw.add(lumidrift::timed([] { bench->bare.drawFrame(); }));
            }
        }
    }
    text = nlohmann::json{{"game", game.whole},
                          {"raw", raw.whole},
                          {"gameCalls", game.calls},
                          {"rawCalls", raw.calls}}
               .dump();
    return text.c_str();
}

// What both sides draw: {"drawCalls": N, "paintedPixels": N,
// "differingBytes": N}: the pixels of the game's frame that are not the clear
// colour, and the bytes in which the raw side's frame differs from it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* lumidrift_bench_sameness() {
    static std::string text;
    bench->board.drawGame();
    std::vector<unsigned char> game = lumidrift::framePixels();
    bench->bare.drawFrame();
    std::vector<unsigned char> raw = lumidrift::framePixels();
    const unsigned char clear[4] = {230, 235, 224, 255};
    std::size_t painted = 0;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < game.size(); ++i) {
        painted += i % 4 == 0 && !std::equal(clear, clear + 4, game.begin() + i) ? 1 : 0;
        differing += game[i] != raw[i] ? 1 : 0;
    }
    text = nlohmann::json{{"drawCalls", bench->bare.batchCount()},
                          {"paintedPixels", painted},
                          {"differingBytes", differing}}
               .dump();
    return text.c_str();
}

// The page waits for Module.benchState: "ready", or what went wrong.
EM_JS(void, announce, (const char* state), { Module.benchState = UTF8ToString(state); });

int main() {
    try {
        bench = std::make_unique<lumidrift::Bench>();
        announce("ready");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "lumidrift-bench-frame: %s\n", error.what());
        announce(error.what());
        return 1;
    }
    return 0;
}
