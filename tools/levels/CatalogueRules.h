#pragma once

#include <string>
#include <vector>

#include "tools/levels/LevelQuality.h"

namespace lumidrift {

// One level of the catalogue as the rules that compare levels see it.
struct RatedLevel {
    int category;
    int level;
    const LevelQuality* quality;
    // What these rules find against it, added to by checkCatalogueRules.
    std::vector<std::string> rulesBroken;
};

// How felt difficulty runs through one category.
struct CategoryRise {
    int category = 0;
    double medianCost = 0.0;
    // The largest cost of a level over the one before it, and that level.
    double largestRatio = 0.0;
    int largestRatioLevel = 0;
    // Spearman's rank correlation of cost against level number.
    double rankCorrelation = 0.0;
    // The rules of the whole category it breaks: each a failure.
    std::vector<std::string> rulesBroken;
};

// The rules across levels: no two levels share a shortest solution of 5
// moves or more; in each category cost rises with the level number (rank
// correlation 0.8 or more), a level where the category brings in a tile
// kind is easier than the one before it (a breather after a peak), and no designed level costs more
// than 3 times the one before it. The levels come in catalogue order.
std::vector<CategoryRise> checkCatalogueRules(std::vector<RatedLevel>& levels);

}  // namespace lumidrift
