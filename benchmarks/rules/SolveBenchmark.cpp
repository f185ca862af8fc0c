// How fast the solver settles the built-in levels: every level of the
// catalogue together, and each on its own.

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

}  // namespace
}  // namespace lumidrift

int main(int argc, char** argv) {
    using namespace lumidrift;
    benchmark::RegisterBenchmark("SolveBuiltInLevels", solveAll)->Unit(benchmark::kMillisecond);
    for (const auto& [name, board] : builtInBoards()) {
        benchmark::RegisterBenchmark(("SolveLevel/" + name).c_str(), solveOne, board)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
