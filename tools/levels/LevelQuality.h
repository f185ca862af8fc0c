#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/CategoryTable.h"
#include "data/Level.h"
#include "engine/LevelFigures.h"
#include "engine/LevelSolver.h"
#include "engine/SolutionAnalysis.h"

namespace lumidrift {

// What turning every tile of one kind into floor does to a level.
struct KindEffect {
    char kind;
    LevelFigures without;
    bool sameShortest;
    // The change of cost, as a share of the level's own.
    double costChange;
    // It changes the shortest solutions or the cost by a tenth or more.
    bool matters;
};

// How a level measures up: the solver's figures, what its shortest
// solutions have in common, the figures of its whole graph of positions,
// and the aims and rules it misses, each a short sentence.
struct LevelQuality {
    SolveResult solve;
    MinimalSolutions minimal;
    LevelFigures figures;
    std::vector<KindEffect> kinds;
    // The hard constraints the level breaks: no game may ship with these.
    std::vector<std::string> problems;
    // The aims for a level worth playing that it misses.
    std::vector<std::string> misses;
    // The rules of a shippable level that it breaks on its own; the rules
    // that compare levels are the catalogue's (CatalogueRules.h).
    std::vector<std::string> rulesBroken;
};

// The tile kinds that count as special: everything but floor, target and
// walls.
inline constexpr std::string_view kSpecialKinds = "3456789tkl";

LevelQuality judgeLevel(const Level& level, const CategoryRow& row);

// The same shortest solutions, all of them.
bool sameShortest(const LevelFigures& a, const LevelFigures& b);

// What removing each special tile kind on the map changes.
std::vector<KindEffect> measureKinds(const Level& level, const LevelFigures& figures);

// The maps the catalogue was given rather than designed: their figures are
// reported, and no rule is asked of them.
bool isGivenLevel(int categoryId, int levelId);

// The tile kind the category brings in at this level, or '\0'.
char kindIntroducedAt(const CategoryRow& row, int levelId);

}  // namespace lumidrift
