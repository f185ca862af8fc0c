#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/CategoryTable.h"
#include "data/Level.h"
#include "engine/LevelSolver.h"
#include "engine/SolutionAnalysis.h"

namespace lumidrift {

// How a level measures up: the solver's figures, what its shortest
// solutions have in common, and the aims it misses, each a short sentence.
struct LevelQuality {
    SolveResult solve;
    MinimalSolutions minimal;
    // The hard constraints the level breaks: no game may ship with these.
    std::vector<std::string> problems;
    // The aims for a level worth playing that it misses.
    std::vector<std::string> misses;
};

// The tile kinds that count as special: everything but floor, target and
// walls.
inline constexpr std::string_view kSpecialKinds = "3456789tkl";

LevelQuality judgeLevel(const Level& level, const CategoryRow& row);

// The tile kind the category brings in at this level, or '\0'.
char kindIntroducedAt(const CategoryRow& row, int levelId);

}  // namespace lumidrift
