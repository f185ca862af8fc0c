/*
 * Compares levels with one another, using figures already measured for each. checkCatalogueRules
 * first looks for shared solutions across the whole list, then cuts the list into runs of one
 * category and hands each run to riseOf. That works out the median and rank correlation and lets
 * checkSteps compare neighbours. Findings about a level go into that level's own rulesBroken,
 * while findings about a category go into the returned CategoryRise.
 */
#include "tools/levels/CatalogueRules.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

#include "tools/levels/LevelTable.h"

namespace lumidrift {

namespace {

constexpr int kSharedLeast = 5;
// The messages below spell out this limit and the next as "0.8" and "3 times", so a change here
// needs the texts changed too.
constexpr double kLeastCorrelation = 0.8;
constexpr double kLargestStep = 3.0;

std::string nameOf(const RatedLevel& level) {
    return std::to_string(level.category) + ":" + std::to_string(level.level);
}

double costOf(const RatedLevel& level) {
    return level.quality->figures.cost;
}

void checkSharedSolutions(std::vector<RatedLevel>& levels) {
    std::map<std::vector<Direction>, std::size_t> owners;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        for (const auto& solution : levels[i].quality->figures.shortest) {
            if (static_cast<int>(solution.size()) < kSharedLeast) {
                continue;
            }
            // emplace leaves an existing entry alone, so the first level with a solution stays its
            // owner and the later ones are reported against it. The index test lets a level list
            // the same solution twice.
            auto [owner, fresh] = owners.emplace(solution, i);
            if (!fresh && owner->second != i) {
                levels[i].rulesBroken.push_back("a shortest solution of " +
                                                nameOf(levels[owner->second]) + " solves it too");
            }
        }
    }
}

// Ranks from 1, ties sharing the mean of their places.
std::vector<double> ranksOf(const std::vector<double>& values) {
    std::vector<std::size_t> order(values.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
    std::vector<double> ranks(values.size());
    for (std::size_t i = 0; i < order.size();) {
        std::size_t j = i;
        // Finds the end of a run of equal values. For 10, 20, 20, 30 the run i = 1, j = 2 gets (1
        // + 2) / 2 + 1 = 2.5, so the ranks are 1, 2.5, 2.5, 4.
        while (j + 1 < order.size() && values[order[j + 1]] == values[order[i]]) {
            ++j;
        }
        for (std::size_t k = i; k <= j; ++k) {
            ranks[order[k]] = (static_cast<double>(i + j) / 2.0) + 1.0;
        }
        i = j + 1;
    }
    return ranks;
}

double correlation(const std::vector<double>& x, const std::vector<double>& y) {
    double n = static_cast<double>(x.size());
    double meanX = std::accumulate(x.begin(), x.end(), 0.0) / n;
    double meanY = std::accumulate(y.begin(), y.end(), 0.0) / n;
    double xy = 0.0;
    double xx = 0.0;
    double yy = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        xy += (x[i] - meanX) * (y[i] - meanY);
        xx += (x[i] - meanX) * (x[i] - meanX);
        yy += (y[i] - meanY) * (y[i] - meanY);
    }
    // Without spread, as with a single level or all costs equal, the quotient would be 0 / 0. The
    // answer is 0 instead, which riseOf counts as under the limit.
    return xx == 0.0 || yy == 0.0 ? 0.0 : xy / std::sqrt(xx * yy);
}

// Sorts its own copy, because riseOf still needs the costs in level order for the ranks. There
// must be at least one value.
double medianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

void checkSteps(const std::vector<RatedLevel*>& category, CategoryRise& rise) {
    for (std::size_t i = 1; i < category.size(); ++i) {
        double before = costOf(*category[i - 1]);
        double ratio = costOf(*category[i]) / before;
        // Two infinite costs divide to NaN, which no comparison would pick up, so it is tested for
        // by itself and recorded as the largest.
        if (ratio > rise.largestRatio || std::isnan(ratio)) {
            rise.largestRatio = ratio;
            rise.largestRatioLevel = category[i]->level;
        }
        RatedLevel& level = *category[i];
        bool given = isGivenLevel(level.category, level.level);
        // Written as "not at most" so that NaN breaks the rule too. From a cost of 10, 30 still
        // passes and 31 does not. Given levels are exempt.
        if (!given && !(ratio <= kLargestStep)) {
            level.rulesBroken.push_back("costs " + costText(costOf(level)) + ", more than " +
                                        "3 times the level before it");
        }
        const CategoryRow* row = findCategoryRow(level.category);
        // Given levels are not exempt here, and a cost equal to the one before breaks the rule as
        // well.
        if (row != nullptr && kindIntroducedAt(*row, level.level) != '\0' &&
            !(costOf(level) < before)) {
            level.rulesBroken.push_back(
                "brings in a tile kind but is no easier than the "
                "level before it");
        }
    }
}

CategoryRise riseOf(const std::vector<RatedLevel*>& category) {
    CategoryRise rise;
    rise.category = category.front()->category;
    std::vector<double> costs;
    std::vector<double> numbers;
    for (const RatedLevel* level : category) {
        costs.push_back(costOf(*level));
        numbers.push_back(level->level);
    }
    rise.medianCost = medianOf(costs);
    rise.rankCorrelation = correlation(ranksOf(costs), ranksOf(numbers));
    if (rise.rankCorrelation < kLeastCorrelation) {
        rise.rulesBroken.push_back("cost against level number has a rank correlation of " +
                                   correlationText(rise.rankCorrelation) + ", under 0.8");
    }
    checkSteps(category, rise);
    return rise;
}

}  // namespace

std::vector<CategoryRise> checkCatalogueRules(std::vector<RatedLevel>& levels) {
    checkSharedSolutions(levels);
    std::vector<std::vector<RatedLevel*>> categories;
    for (RatedLevel& level : levels) {
        // Only neighbours are grouped, so a category whose levels were not all together would be
        // judged as several.
        if (categories.empty() || categories.back().front()->category != level.category) {
            categories.emplace_back();
        }
        // The groups point into the caller's vector, which is how findings reach it; it must not
        // grow or shrink while they are in use.
        categories.back().push_back(&level);
    }
    std::vector<CategoryRise> rises;
    for (const auto& category : categories) {
        rises.push_back(riseOf(category));
    }
    return rises;
}

}  // namespace lumidrift
