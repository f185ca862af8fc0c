// How fast the solver settles the built-in levels: every level of the
// catalogue together, and each on its own; and a few maps that push it to
// its bound: circles that bury the trail without end, and big boards with
// many ways to go and no way to the target.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "data/AllLevel.h"
#include "engine/LevelSolver.h"

namespace lumidrift {

namespace {

std::vector<std::pair<std::string, Board>> builtInBoards() {
    AllLevel catalogue;
    catalogue.loadData();
    std::vector<std::pair<std::string, Board>> boards;
    for (const Category* category : catalogue.categories) {
        for (const Level* level : category->levels) {
            boards.emplace_back(std::to_string(category->id) + ":" + std::to_string(level->id),
                                Board::fromMap(level->map, level->rows, level->columns));
        }
    }
    return boards;
}

void solveAll(benchmark::State& state) {
    const auto boards = builtInBoards();
    for (auto _ : state) {
        for (const auto& [name, board] : boards) {
            benchmark::DoNotOptimize(solveLevel(board));
        }
    }
    state.counters["levels"] = static_cast<double>(boards.size());
}

void solveOne(benchmark::State& state, const Board& board) {
    std::size_t states = 0;
    for (auto _ : state) {
        states = solveLevel(board).states;
    }
    state.counters["states"] = static_cast<double>(states);
}

struct HardMap {
    const char* name;
    int rows;
    int columns;
    const char* map;
};

const HardMap kHardMaps[] = {
    {"TwoCircles3x3", 3, 3, "14000407t"},
    {"KeysLocksArrows5x14", 5, 14,
     "000l03kk90909306368l878k00l7l1680800000l0088l8380768l9ll00673807k788l3"},
    {"Unsolvable14x13", 14, 13,
     "l045l00595926800k5300730490l3442962506263058905l40l0000t2k38t036k54506l39k0904000529l60k0"
     "9004l30l00880508034450610lk09025206690805833400k7030300254l040956007k02k5l5005650404kl3k4570"
     "k"},
};

}  // namespace
}  // namespace lumidrift

int main(int argc, char** argv) {
    using namespace lumidrift;
    benchmark::RegisterBenchmark("SolveBuiltInLevels", solveAll)->Unit(benchmark::kMillisecond);
    for (const auto& [name, board] : builtInBoards()) {
        benchmark::RegisterBenchmark(("SolveLevel/" + name).c_str(), solveOne, board)
            ->Unit(benchmark::kMillisecond);
    }
    for (const HardMap& hard : kHardMaps) {
        benchmark::RegisterBenchmark((std::string("SolveMap/") + hard.name).c_str(), solveOne,
                                     Board::fromMap(hard.map, hard.rows, hard.columns))
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
