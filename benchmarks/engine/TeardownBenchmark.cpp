#include <benchmark/benchmark.h>

#include "platform/actions/NodeActions.h"
#include "platform/director/Director.h"
#include "platform/nodes/Scene.h"

namespace lumi {
namespace {

constexpr int kNodes = 16000;

// A screen of many small nodes, each running one long action when asked to.
Scene* busyScene(bool withActions) {
    Scene* scene = Scene::create(Director::getInstance().getVisibleSize());
    for (int i = 0; i < kNodes; ++i) {
        Node* node = Node::create();
        scene->addChild(node);
        if (withActions) {
            node->runAction(DelayTime::create(1000));
        }
    }
    return scene;
}

// Times one way of taking a busy screen down, up to the end of the frame that
// frees its nodes; the screen is built untimed each round.
template <typename TakeDown>
void timeTeardown(benchmark::State& state, TakeDown takeDown) {
    Director director;
    Director::Installation installed(director);
    for (auto _ : state) {
        state.PauseTiming();
        director.runWithScene(busyScene(state.range(0) != 0));
        director.runFrame();
        state.ResumeTiming();
        takeDown(director);
        director.runFrame();
        state.PauseTiming();
        director.reset();
        state.ResumeTiming();
    }
    state.counters["nodes"] = kNodes;
}

// Replacing the running screen: the old tree leaves the stage and its actions
// stop.
void BM_TearDownScene(benchmark::State& state) {
    timeTeardown(state, [](Director& director) {
        director.replaceScene(Scene::create(director.getVisibleSize()));
    });
}
BENCHMARK(BM_TearDownScene)
    ->ArgName("actionsPerNode")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// Emptying a big node in place, as a screen clears a board it rebuilds.
void BM_RemoveAllChildren(benchmark::State& state) {
    timeTeardown(state,
                 [](Director& director) { director.getRunningScene()->removeAllChildren(); });
}
BENCHMARK(BM_RemoveAllChildren)
    ->ArgName("actionsPerNode")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumi

BENCHMARK_MAIN();
