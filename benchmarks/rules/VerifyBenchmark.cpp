// How long the judgement behind `verify` takes: every level of the catalogue
// with every figure of its graph of positions and of each tile kind taken
// away. Target: the whole catalogue under 2 s on one core, so that `verify`,
// which spreads the levels over the cores, stays well under it; and one
// level's judgement, which the generator makes for every candidate, under
// 100 ms.

#include <benchmark/benchmark.h>

#include "data/AllLevel.h"
#include "data/CategoryTable.h"
#include "tools/levels/LevelQuality.h"

namespace lumidrift {

namespace {

void judgeCatalogue(benchmark::State& state) {
    AllLevel catalogue;
    catalogue.loadData();
    std::size_t levels = 0;
    for (auto _ : state) {
        levels = 0;
        for (const Category* category : catalogue.categories) {
            const CategoryRow* row = findCategoryRow(category->id);
            for (const Level* level : category->levels) {
                benchmark::DoNotOptimize(judgeLevel(*level, *row));
                ++levels;
            }
        }
    }
    state.counters["levels"] = static_cast<double>(levels);
}

}  // namespace
}  // namespace lumidrift

BENCHMARK(lumidrift::judgeCatalogue)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
