// The play screen on the largest board, 14 x 13, with every tile kind: how
// long it takes to open, and what its busiest frame costs to draw against
// raw SDL2 drawing the same triangles into the same kind of target.

#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "backends/Backends.h"
#include "backends/baselines/BareQuads.h"
#include "benchmarks/play/BusiestFrame.h"
#include "data/Category.h"
#include "data/Level.h"
#include "platform/director/Director.h"
#include "platform/nodes/Scene.h"
#include "platform/plugins/Plugins.h"
#include "platform/plugins/testing/FakePluginSet.h"
#include "platform/services/DataDir.h"
#include "platform/services/SettingsStore.h"
#include "play/PlayScene.h"
#include "testing/TempFolder.h"
#include "testing/TestImages.h"

namespace lumidrift {
namespace {

constexpr lumi::Size kFrame{640, 1136};

// The engine on the headless back end with the game's resources, fake
// plug-ins and a settings store in a fresh folder.
class Game {
  public:
    Game()
        : backend_(lumi::createHeadlessBackend({kFrame, "Lumidrift"})),
          settings_(std::make_unique<lumi::SettingsStore>(lumi::DataDir(dataFolder_.path()))),
          settingsInstalled_(*settings_),
          pluginsInstalled_(plugins_.all()) {
        lumi::Director& director = lumi::Director::getInstance();
        director.setBackend(backend_.get());
        director.fileUtils().setSearchRoot(LUMIDRIFT_BENCH_RESOURCE_ROOT);
        GameApplication::configureDirector();
        category_.levels.push_back(&level_);
    }
    ~Game() { lumi::Director::getInstance().reset(); }

    PlayScene* open() {
        lumi::Scene* scene = PlayScene::createScene(&category_, &level_);
        lumi::Director::getInstance().runWithScene(scene);
        return dynamic_cast<PlayScene*>(scene->getChildren().front());
    }

    void frame() {
        lumi::Director::getInstance().runFrame();
        backend_->waitForNextFrame(lumi::Director::getInstance().getAnimationInterval());
    }

    lumi::Renderer& renderer() { return backend_->renderer(); }
    lumi::Backend& backend() { return *backend_; }

  private:
    lumi::Director director_;
    lumi::Director::Installation directorInstalled_{director_};
    std::unique_ptr<lumi::HeadlessBackend> backend_;
    TempFolder dataFolder_;
    std::unique_ptr<lumi::SettingsStore> settings_;
    lumi::FakePluginSet plugins_;
    lumi::SettingsStore::Installation settingsInstalled_;
    lumi::Plugins::Installation pluginsInstalled_;
    Category category_{1, "Benchmark"};
    Level level_{1, busiest::largestMap(), 14, 13};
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

PlayScene* busiestScreen(Game& game) {
    PlayScene* screen = game.open();
    busiest::reachBusiestFrame(*screen, game.backend());
    return screen;
}

// Textures by number in the order the frame first draws them, with their sizes.
class TextureSizes {
  public:
    int number(const lumi::Texture& texture) {
        auto [found, added] = numbers_.emplace(&texture, static_cast<int>(sizes.size()));
        if (added) {
            sizes.push_back({texture.pixelWidth(), texture.pixelHeight()});
        }
        return found->second;
    }

    std::vector<bare::TextureSize> sizes;

  private:
    std::map<const lumi::Texture*, int> numbers_;
};

void BM_BusiestFrame(benchmark::State& state) {
    Game game;
    busiestScreen(game);
    for (auto _ : state) {
        busiest::drawScreen(game.renderer());
    }
}

void BM_BusiestFrameBareSdl(benchmark::State& state) {
    Game game;
    busiestScreen(game);
    TextureSizes textures;
    busiest::RecordingRenderer recorder(
        [&textures](const lumi::Texture& texture) { return textures.number(texture); });
    busiest::drawScreen(recorder);
    state.counters["draw calls"] = static_cast<double>(recorder.batches.size());
    bare::BareQuads bare(static_cast<int>(kFrame.width), static_cast<int>(kFrame.height),
                         textures.sizes, std::move(recorder.batches));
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
