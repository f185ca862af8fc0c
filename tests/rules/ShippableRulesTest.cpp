// The rules a designed level must meet before it ships, on maps that break
// them (most of them maps the catalogue once held), and the rules that
// compare the levels of a category.

#include <gtest/gtest.h>

#include <algorithm>

#include "data/CategoryTable.h"
#include "tools/levels/CatalogueRules.h"
#include "tools/levels/LevelQuality.h"

namespace lumidrift {

namespace {

bool names(const std::vector<std::string>& rules, const std::string& part) {
    return std::any_of(rules.begin(), rules.end(), [&](const std::string& rule) {
        return rule.find(part) != std::string::npos;
    });
}

TEST(RulesShippable, EachLevelIsJudgedOnItsOwnRules) {
    struct Case {
        int category;
        int level;
        const char* map;
        const char* broken;
        bool breaks;
    };
    const Case cases[] = {
        // Right, up wins: half of all random swipes win, and so does the
        // pattern. From the sixth level of The Start on, random play counts.
        {1, 6, "000010002000000020000020000000", "random swipes win", true},
        {1, 5, "000010002000000020000020000000", "random swipes win", false},
        {1, 5, "000010002000000020000020000000", "period 1 or 2 wins", true},
        // The circle changes neither the one solution nor the cost by a
        // tenth, and the way leaves most of the board alone.
        {1, 12, "041000020223020200000042000000", "'4' can go", true},
        {1, 12, "041000020223020200000042000000", "of the open cells", true},
        {1, 12, "041000020223020200000042000000", "'3' can go", false},
        // The first Lock level has a way in past a lock the other way
        // round, so no lock lies on every shortest solution.
        {3, 2, "000l1000kl00000000000200000000", "no 'l' on every shortest", true},
        {3, 2, "000l1000kl00000000000200000000", "no 'k' on every shortest", false},
        // An Infinity level its circle did nothing for.
        {5, 33,
         "0020020900t000220000000000000000200009000020000002000020000030040000000000020000002000"
         "001t",
         "'4' can go", true},
    };
    for (const Case& c : cases) {
        const CategoryRow& row = *findCategoryRow(c.category);
        BoardSize size = *row.sizeOf(c.level);
        LevelQuality quality = judgeLevel(Level(c.level, c.map, size.rows, size.columns), row);
        ASSERT_TRUE(quality.problems.empty()) << c.map;
        EXPECT_EQ(names(quality.rulesBroken, c.broken), c.breaks)
            << c.category << ":" << c.level << " " << c.broken;
    }
}

LevelQuality costing(double cost) {
    LevelQuality quality;
    quality.figures.cost = cost;
    return quality;
}

struct RatedCategory {
    std::vector<LevelQuality> qualities;
    std::vector<RatedLevel> levels;

    RatedCategory(int category, const std::vector<double>& costs) {
        for (double cost : costs) {
            qualities.push_back(costing(cost));
        }
        for (std::size_t i = 0; i < costs.size(); ++i) {
            levels.push_back({category, static_cast<int>(i + 1), &qualities[i], {}});
        }
    }
};

TEST(RulesShippable, CostRisesThroughACategoryWithoutLeaps) {
    RatedCategory rising(3, {23, 30, 40, 50, 60, 80, 100, 160, 200, 250, 300, 400});
    CategoryRise rise = checkCatalogueRules(rising.levels).front();
    EXPECT_TRUE(rise.rulesBroken.empty());
    EXPECT_DOUBLE_EQ(rise.rankCorrelation, 1.0);
    EXPECT_DOUBLE_EQ(rise.medianCost, 90.0);
    EXPECT_DOUBLE_EQ(rise.largestRatio, 1.6);
    EXPECT_EQ(rise.largestRatioLevel, 8);

    // A zigzag: the correlation falls under 0.8, and level 4 costs more
    // than three times level 3.
    RatedCategory zigzag(3, {23, 300, 40, 250, 60, 200, 80, 160, 100, 50, 30, 400});
    rise = checkCatalogueRules(zigzag.levels).front();
    EXPECT_TRUE(names(rise.rulesBroken, "rank correlation"));
    EXPECT_TRUE(names(zigzag.levels[3].rulesBroken, "more than 3 times"));
    EXPECT_TRUE(zigzag.levels[2].rulesBroken.empty());
    // Level 2 leaps from the given level 1 too: a given level before it
    // does not excuse it.
    EXPECT_TRUE(names(zigzag.levels[1].rulesBroken, "more than 3 times"));
}

// The Start brings in the pause tile at level 8: it must be a breather.
TEST(RulesShippable, ALevelThatBringsInATileIsABreather) {
    std::vector<double> costs(25);
    for (std::size_t i = 0; i < costs.size(); ++i) {
        costs[i] = 10.0 + 10.0 * static_cast<double>(i);
    }
    RatedCategory start(1, costs);
    checkCatalogueRules(start.levels);
    EXPECT_TRUE(names(start.levels[7].rulesBroken, "no easier than the level before"));
    start.qualities[7].figures.cost = 60.0;
    for (RatedLevel& level : start.levels) {
        level.rulesBroken.clear();
    }
    checkCatalogueRules(start.levels);
    EXPECT_TRUE(start.levels[7].rulesBroken.empty());
}

TEST(RulesShippable, NoTwoLevelsShareAShortestSolutionOfFiveMoves) {
    using enum Direction;
    RatedCategory two(3, {20, 30, 40});
    two.qualities[0].figures.shortest = {{Up, Right, Up, Right, Up}, {Up, Left}};
    two.qualities[1].figures.shortest = {{Up, Left}};
    two.qualities[2].figures.shortest = {{Down, Up}, {Up, Right, Up, Right, Up}};
    checkCatalogueRules(two.levels);
    EXPECT_TRUE(two.levels[0].rulesBroken.empty());
    EXPECT_TRUE(two.levels[1].rulesBroken.empty());
    EXPECT_TRUE(names(two.levels[2].rulesBroken, "a shortest solution of 3:1 solves it too"));
}

}  // namespace
}  // namespace lumidrift
