// The play screen on the largest board, 14 x 13, with every tile kind: how
// long it takes to open, and what its busiest frame costs to draw against
// raw SDL2 drawing the same triangles into the same kind of target.

#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "backends/Backends.h"
#include "backends/baselines/BareQuads.h"
#include "data/Category.h"
#include "data/Level.h"
#include "platform/director/Director.h"
#include "platform/nodes/Scene.h"
#include "platform/plugins/Plugins.h"
#include "platform/plugins/testing/FakePluginSet.h"
#include "platform/render/DrawContext.h"
#include "platform/services/DataDir.h"
#include "platform/services/SettingsStore.h"
#include "play/PlayScene.h"
#include "testing/TestImages.h"

namespace lumidrift {
namespace {

constexpr lumi::Size kFrame{640, 1136};

// Every kind once and a teleport's twin; the dot starts at the bottom left,
// below the target, twelve cells up.
std::string largestMap() {
    std::string map(14 * 13, '0');
    std::string kinds = "123456789tkl";
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        map.at((i + 1) * 13 + (i * 5) % 13) = kinds[i];
    }
    map.at(4 * 13 + 9) = 't';
    return map;
}

// The engine on the headless back end with the game's resources, fake
// plug-ins and a settings store in a fresh folder.
class Game {
  public:
    Game() : backend_(lumi::createHeadlessBackend({kFrame, "Lumidrift"})) {
        lumi::Director& director = lumi::Director::getInstance();
        director.reset();
        director.setBackend(backend_.get());
        director.fileUtils().setSearchRoot(LUMIDRIFT_BENCH_RESOURCE_ROOT);
        GameApplication::configureDirector();
        settings_ = std::make_unique<lumi::SettingsStore>(
            lumi::DataDir(lumi::testing::freshFolder("bench-play")));
        lumi::SettingsStore::setInstance(settings_.get());
        lumi::Plugins::install(plugins_.all());
        category_.levels.push_back(&level_);
    }
    ~Game() {
        lumi::Director::getInstance().reset();
        lumi::Plugins::uninstall();
        lumi::SettingsStore::setInstance(nullptr);
    }

    PlayScene* open() {
        lumi::Scene* scene = PlayScene::createScene(&category_, &level_);
        lumi::Director::getInstance().runWithScene(scene);
        return dynamic_cast<PlayScene*>(scene->getChildren().front());
    }

    void frame() {
        lumi::Director::getInstance().runFrame();
        backend_->waitForNextFrame(lumi::Director::getInstance().getAnimationInterval());
    }

    void touch(lumi::TouchPhase phase, lumi::Vec2 points) {
        lumi::Director& director = lumi::Director::getInstance();
        director.startFrame();
        director.handleTouch(phase, director.view().designToFrame(points));
        director.finishFrame();
        backend_->waitForNextFrame(director.getAnimationInterval());
    }

    lumi::Renderer& renderer() { return backend_->renderer(); }

  private:
    std::unique_ptr<lumi::HeadlessBackend> backend_;
    std::unique_ptr<lumi::SettingsStore> settings_;
    lumi::FakePluginSet plugins_;
    Category category_{1, "Benchmark"};
    Level level_{1, largestMap(), 14, 13};
};

// Wall time, and the CPU time of this thread, which leaves out the wait for
// the settings file to reach the disk.
struct Stopwatch {
    std::chrono::steady_clock::time_point wall = std::chrono::steady_clock::now();
    double cpu = cpuSeconds();

    static double cpuSeconds() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    }
    double wallSeconds() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
    }
    double cpuSecondsSince() const { return cpuSeconds() - cpu; }
};

// Opening: building the screen from its scene file (which stores the undo
// stock, durably), and the frame at the end of the intro that lays the board
// out and first draws it. The intro's own frames in between only wait.
void BM_OpenLargestBoard(benchmark::State& state) {
    Game game;
    double building = 0;
    double cpu = 0;
    for (auto _ : state) {
        Stopwatch start;
        PlayScene* screen = game.open();
        double seconds = start.wallSeconds();
        building += seconds;
        cpu += start.cpuSecondsSince();
        game.frame();
        while (screen->swipeInput().threshold() == 0) {
            Stopwatch frame;
            game.frame();
            if (screen->swipeInput().threshold() != 0) {
                seconds += frame.wallSeconds();
                cpu += frame.cpuSecondsSince();
            }
        }
        state.SetIterationTime(seconds);
    }
    state.counters["building ms"] =
        benchmark::Counter(building * 1000, benchmark::Counter::kAvgIterations);
    state.counters["cpu ms"] = benchmark::Counter(cpu * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OpenLargestBoard)
    ->UseManualTime()
    ->Iterations(60)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);

// Keeps the draw calls of one frame, in the form the bare SDL2 baseline takes.
class RecordingRenderer final : public lumi::Renderer {
  public:
    std::shared_ptr<lumi::Texture> loadPicture(const std::string&) override { return nullptr; }
    std::shared_ptr<lumi::Texture> renderText(const lumi::TextRequest&) override { return nullptr; }
    void beginFrame(lumi::Color4B) override {}
    void drawTriangles(const lumi::Texture* texture, std::span<const lumi::Vertex> vertices,
                       std::span<const int> indices) override {
        // An empty text draws nothing in the game either.
        if (texture != nullptr && texture->pixelWidth() == 0) {
            return;
        }
        bare::QuadBatch batch{textureNumber(texture), {}, {indices.begin(), indices.end()}};
        for (const lumi::Vertex& vertex : vertices) {
            batch.vertices.push_back({vertex.position.x, vertex.position.y, vertex.color.r,
                                      vertex.color.g, vertex.color.b, vertex.color.a,
                                      vertex.texCoord.x, vertex.texCoord.y});
        }
        batches.push_back(std::move(batch));
    }
    bool capturePng(const std::string&) override { return false; }
    void endFrame() override {}

    std::vector<bare::TextureSize> textures;
    std::vector<bare::QuadBatch> batches;

  private:
    int textureNumber(const lumi::Texture* texture) {
        if (texture == nullptr) {
            return -1;
        }
        auto [found, added] = numbers_.emplace(texture, static_cast<int>(textures.size()));
        if (added) {
            textures.push_back({texture->pixelWidth(), texture->pixelHeight()});
        }
        return found->second;
    }

    std::map<const lumi::Texture*, int> numbers_;
};

// The screen at its busiest: the dot mid-move with its bar growing behind
// it, the icons turning and the offer of undos scaling in.
PlayScene* busiestScreen(Game& game) {
    PlayScene* screen = game.open();
    while (screen->swipeInput().threshold() == 0) {
        game.frame();
    }
    // Past the board's entrance, then the long slide up towards the target.
    for (int i = 0; i < 30; ++i) {
        game.frame();
    }
    lumi::Vec2 middle{320, 568};
    game.touch(lumi::TouchPhase::Began, middle);
    game.touch(lumi::TouchPhase::Moved, middle + lumi::Vec2{0, 100});
    game.touch(lumi::TouchPhase::Ended, middle + lumi::Vec2{0, 100});
    lumi::Node* buy = screen->getChildByName("root")->getChildByName("button_buy_undo");
    lumi::Rect box = buy->getBoundingBox();
    lumi::Vec2 centre = buy->getParent()->convertToWorldSpace(
        {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
    game.touch(lumi::TouchPhase::Began, centre);
    game.touch(lumi::TouchPhase::Ended, centre);
    game.frame();
    if (!screen->engine()->isMoving()) {
        throw std::logic_error("the dot came to rest before the busiest frame");
    }
    return screen;
}

void drawScreen(lumi::Renderer& renderer) {
    lumi::Director& director = lumi::Director::getInstance();
    renderer.beginFrame({230, 235, 224, 255});
    lumi::DrawContext context(renderer);
    director.getRunningScene()->visit(context, director.view().designToFrameTransform(), 255);
    renderer.endFrame();
}

void BM_BusiestFrame(benchmark::State& state) {
    Game game;
    busiestScreen(game);
    for (auto _ : state) {
        drawScreen(game.renderer());
    }
}

void BM_BusiestFrameBareSdl(benchmark::State& state) {
    Game game;
    busiestScreen(game);
    RecordingRenderer recorder;
    drawScreen(recorder);
    state.counters["draw calls"] = static_cast<double>(recorder.batches.size());
    bare::BareQuads bare(static_cast<int>(kFrame.width), static_cast<int>(kFrame.height),
                         recorder.textures, std::move(recorder.batches));
    for (auto _ : state) {
        bare.drawFrame();
    }
}

// In turn, so that both meet the same machine.
BENCHMARK(BM_BusiestFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_BusiestFrameBareSdl)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace
}  // namespace lumidrift

BENCHMARK_MAIN();
