#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backends/Backends.h"
#include "platform/render/DrawContext.h"
#include "testing/TempFolder.h"
#include "testing/TestImages.h"

namespace lumi {
namespace {

// Node points have y up, as in the game; the view turns them into frame
// pixels with y down.
Transform nodeToFrame(Vec2 centre, float angle) {
    Transform designToFrame{1, 0, 0, -1, 0, 1136};
    Transform turned{std::cos(angle), std::sin(angle), -std::sin(angle),
                     std::cos(angle), centre.x,        centre.y};
    return designToFrame * turned;
}

Rect centred(Size size) {
    return {{-size.width / 2, -size.height / 2}, size};
}

// What a busy play screen holds: tiles and trail pieces (textured, some
// turned, some see-through), solid panels and a few texts, drawn through the
// same draw context the nodes use.
class TypicalScene {
  public:
    explicit TypicalScene(Renderer& renderer) : renderer_(renderer), context_(renderer) {
        TempFolder folder;
        std::vector<Color4B> texels;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                bool inside = (x - 32) * (x - 32) + (y - 32) * (y - 32) < 900;
                texels.push_back({static_cast<std::uint8_t>(x * 4), 120,
                                  static_cast<std::uint8_t>(y * 4),
                                  static_cast<std::uint8_t>(inside ? 255 : 0)});
            }
        }
        testing::writePng(folder.path() / "tile.png", 64, 64, texels);
        tile_ = renderer.loadPicture((folder.path() / "tile.png").string());
        std::string font = testing::findTestFont();
        for (int i = 0; !font.empty() && i < 10; ++i) {
            texts_.push_back(renderer.renderText(
                {font, 36, "Level " + std::to_string(i + 1), 0, TextAlign::Center}));
        }
    }

    bool hasTexts() const { return !texts_.empty(); }

    void draw() {
        renderer_.beginFrame({230, 235, 224, 255});
        constexpr Rect whole{{0, 0}, {1, 1}};
        for (int i = 0; i < 200; ++i) {
            Vec2 centre{static_cast<float>(40 + (i % 10) * 62),
                        static_cast<float>(40 + (i / 10) * 55)};
            float angle = static_cast<float>(i % 4) * 0.4f;
            auto alpha = static_cast<std::uint8_t>(i % 3 == 0 ? 160 : 255);
            context_.drawTexturedRect(*tile_, nodeToFrame(centre, angle), centred({64, 64}), whole,
                                      {255, 255, 255, alpha});
        }
        for (int i = 0; i < 100; ++i) {
            Vec2 centre{static_cast<float>(30 + (i % 10) * 64),
                        static_cast<float>(30 + (i / 10) * 110)};
            context_.drawSolidRect(nodeToFrame(centre, 0), centred({50, 30}), {40, 60, 90, 200});
        }
        for (std::size_t i = 0; i < texts_.size(); ++i) {
            const Texture& text = *texts_[i];
            Vec2 centre{320, 100 + 100 * static_cast<float>(i)};
            Size size{static_cast<float>(text.pixelWidth()),
                      static_cast<float>(text.pixelHeight())};
            context_.drawTexturedRect(text, nodeToFrame(centre, 0), centred(size), whole,
                                      {20, 20, 20, 255});
        }
    }

    void end() { renderer_.endFrame(); }

  private:
    Renderer& renderer_;
    DrawContext context_;
    std::shared_ptr<Texture> tile_;
    std::vector<std::shared_ptr<Texture>> texts_;
};

void BM_TypicalFrame(benchmark::State& state) {
    std::unique_ptr<HeadlessBackend> backend = createHeadlessBackend({});
    TypicalScene scene(backend->renderer());
    if (!scene.hasTexts()) {
        state.SkipWithError("no TrueType font for the texts");
        return;
    }
    for (auto _ : state) {
        scene.draw();
        scene.end();
    }
}
BENCHMARK(BM_TypicalFrame)->Unit(benchmark::kMillisecond);

void BM_CaptureTypicalFrame(benchmark::State& state) {
    std::unique_ptr<HeadlessBackend> backend = createHeadlessBackend({});
    TypicalScene scene(backend->renderer());
    TempFolder folder;
    std::filesystem::path path = folder.path() / "frame.png";
    scene.draw();
    for (auto _ : state) {
        benchmark::DoNotOptimize(backend->renderer().capturePng(path.string()));
    }
    scene.end();
}
BENCHMARK(BM_CaptureTypicalFrame)->Unit(benchmark::kMillisecond);

// What a share costs the frame that takes it: the pixels read back. The PNG
// (BM_CaptureTypicalFrame, which the frame paid for whole before) is
// compressed and written on the director's worker.
void BM_ReadTypicalFrame(benchmark::State& state) {
    std::unique_ptr<HeadlessBackend> backend = createHeadlessBackend({});
    TypicalScene scene(backend->renderer());
    scene.draw();
    for (auto _ : state) {
        benchmark::DoNotOptimize(backend->renderer().readFrame(std::nullopt));
    }
    scene.end();
}
BENCHMARK(BM_ReadTypicalFrame)->Unit(benchmark::kMillisecond);

// The same in a window (run under a virtual X server; skipped without a
// display): a frame (0); a frame with a share's read-back, which draws the
// frame into a texture of the frame size as well, read a strip a frame
// over the next frames, so that here, with a capture in every frame, each
// frame also reads the rest of the last one's (1); and a frame that reads
// its own at once and compresses and writes the PNG itself, as a share's
// frame did before (2).
void BM_WindowTypicalFrame(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no display");
        return;
    }
    // One window for every run: opening one again and again soon runs out
    // of the X server's connections.
    static std::unique_ptr<Backend> backend = createWindowBackend({});
    TypicalScene scene(backend->renderer());
    TempFolder folder;
    std::string path = (folder.path() / "frame.png").string();
    for (auto _ : state) {
        scene.draw();
        if (state.range(0) == 1) {
            benchmark::DoNotOptimize(backend->renderer().readFrame(std::nullopt));
        } else if (state.range(0) == 2) {
            benchmark::DoNotOptimize(backend->renderer().capturePng(path));
        }
        scene.end();
    }
}
BENCHMARK(BM_WindowTypicalFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_RenderTextLine(benchmark::State& state) {
    std::unique_ptr<HeadlessBackend> backend = createHeadlessBackend({});
    std::string font = testing::findTestFont();
    if (font.empty()) {
        state.SkipWithError("no TrueType font");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(backend->renderer().renderText(
            {font, 40, "You have 12 undos left", 460, TextAlign::Center}));
    }
}
BENCHMARK(BM_RenderTextLine)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lumi

BENCHMARK_MAIN();
