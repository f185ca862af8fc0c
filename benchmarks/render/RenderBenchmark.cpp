#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backends/Backends.h"
#include "testing/TestImages.h"

namespace lumi {
namespace {

constexpr std::array<int, 6> kQuad{0, 1, 2, 1, 3, 2};

std::array<Vertex, 4> turnedQuad(Vec2 centre, Size size, float angle, Color4B color) {
    std::array<Vertex, 4> vertices;
    for (int corner = 0; corner < 4; ++corner) {
        float u = static_cast<float>(corner % 2);
        float v = static_cast<float>(corner / 2);
        Vec2 offset{(u - 0.5f) * size.width, (v - 0.5f) * size.height};
        vertices[static_cast<std::size_t>(corner)] = {
            {centre.x + offset.x * std::cos(angle) - offset.y * std::sin(angle),
             centre.y + offset.x * std::sin(angle) + offset.y * std::cos(angle)},
            color,
            {u, v}};
    }
    return vertices;
}

// What a busy play screen holds: tiles and trail pieces (textured, some
// turned, some see-through), solid panels and a few texts.
class TypicalScene {
  public:
    explicit TypicalScene(Renderer& renderer) : renderer_(renderer) {
        std::filesystem::path folder = testing::freshFolder("bench-render");
        std::vector<Color4B> texels;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                bool inside = (x - 32) * (x - 32) + (y - 32) * (y - 32) < 900;
                texels.push_back({static_cast<std::uint8_t>(x * 4), 120,
                                  static_cast<std::uint8_t>(y * 4),
                                  static_cast<std::uint8_t>(inside ? 255 : 0)});
            }
        }
        testing::writePng(folder / "tile.png", 64, 64, texels);
        tile_ = renderer.loadPicture((folder / "tile.png").string());
        std::string font = testing::findTestFont();
        for (int i = 0; !font.empty() && i < 10; ++i) {
            texts_.push_back(renderer.renderText(
                {font, 36, "Level " + std::to_string(i + 1), 0, TextAlign::Center}));
        }
    }

    bool hasTexts() const { return !texts_.empty(); }

    void draw() {
        renderer_.beginFrame({230, 235, 224, 255});
        for (int i = 0; i < 200; ++i) {
            Vec2 centre{static_cast<float>(40 + (i % 10) * 62),
                        static_cast<float>(40 + (i / 10) * 55)};
            float angle = static_cast<float>(i % 4) * 0.4f;
            auto alpha = static_cast<std::uint8_t>(i % 3 == 0 ? 160 : 255);
            renderer_.drawTriangles(
                tile_.get(), turnedQuad(centre, {64, 64}, angle, {255, 255, 255, alpha}), kQuad);
        }
        for (int i = 0; i < 100; ++i) {
            Vec2 centre{static_cast<float>(30 + (i % 10) * 64),
                        static_cast<float>(30 + (i / 10) * 110)};
            renderer_.drawTriangles(nullptr, turnedQuad(centre, {50, 30}, 0, {40, 60, 90, 200}),
                                    kQuad);
        }
        for (std::size_t i = 0; i < texts_.size(); ++i) {
            const Texture& text = *texts_[i];
            Vec2 centre{320, 100 + 100 * static_cast<float>(i)};
            Size size{static_cast<float>(text.pixelWidth()),
                      static_cast<float>(text.pixelHeight())};
            renderer_.drawTriangles(&text, turnedQuad(centre, size, 0, {20, 20, 20, 255}), kQuad);
        }
    }

    void end() { renderer_.endFrame(); }

  private:
    Renderer& renderer_;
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
    std::filesystem::path path = testing::freshFolder("bench-capture") / "frame.png";
    scene.draw();
    for (auto _ : state) {
        benchmark::DoNotOptimize(backend->renderer().capturePng(path.string()));
    }
    scene.end();
}
BENCHMARK(BM_CaptureTypicalFrame)->Unit(benchmark::kMillisecond);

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
