/*
 * Checks the built-in levels, the table of categories they must fit, the functions that look for
 * problems in them, and the parser of level lines. The finders and the parser hand back problems
 * as texts, and an empty list means that nothing was found, so the tests compare with an empty
 * list or search for a telling fragment. Tests that need a faulty catalogue load one of their own,
 * change a single thing in it and expect a single problem. Category and level ids count from 1,
 * while the vectors that hold them count from 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "data/AllLevel.h"
#include "data/BuiltInMaps.h"
#include "data/CatalogueCheck.h"
#include "data/CategoryTable.h"

namespace lumidrift {

namespace {

// GoogleTest builds a new fixture object for each test, so each one starts from a freshly loaded
// catalogue.
class RulesCatalogue : public ::testing::Test {
  protected:
    void SetUp() override { catalogue.loadData(); }

    // The category must be one the catalogue holds, since it is turned straight into an index. The
    // level is searched by id and not by position, because a category may hold fewer levels than
    // its table row allows; nullptr means it has no such level.
    const Level* find(int category, int level) const {
        for (const Level* candidate : catalogue.categories[category - 1]->levels) {
            if (candidate->id == level) {
                return candidate;
            }
        }
        return nullptr;
    }

    AllLevel catalogue;
};

TEST_F(RulesCatalogue, HoldsTheFiveCategoriesInOrder) {
    const std::vector<std::pair<std::string, int>> expected = {{"The Start", 25},
                                                               {"The Push", 25},
                                                               {"The Lock", 12},
                                                               {"The Massive", 16},
                                                               {"The Infinity", 36}};
    // The loop below indexes five categories, so a different count has to end the test here.
    ASSERT_EQ(catalogue.categories.size(), 5u);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Category& category = *catalogue.categories[i];
        EXPECT_EQ(category.id, static_cast<int>(i) + 1);
        EXPECT_EQ(category.name, expected[i].first);
        // The count is taken from the category table, which states how many level ids exist, and
        // not from the levels actually held.
        EXPECT_EQ(categoryTable()[i].levelCount, expected[i].second) << category.name;
    }
}

TEST_F(RulesCatalogue, HoldsTheBuiltInMapsCharacterForCharacter) {
    struct Expected {
        int category;
        int level;
        int rows;
        int columns;
        const char* map;
    };
    // Adjacent string literals join into one, so the two maps written on two lines are still
    // single 10 x 9 boards.
    const Expected maps[] = {
        {1, 1, 6, 5, "000010002000000020000020000000"},
        {1, 8, 6, 5, "000010000020002003000000000000"},
        {1, 10, 6, 5, "000012000200000040202202000000"},
        {1, 13, 6, 5, "200000002000001005000000000005"},
        {1, 25, 9, 8, "020005150000000000000300000040022030000000002000000000000004002000000200"},
        {2, 1, 6, 5, "007010000000008000000000000000"},
        {2, 3, 6, 5, "t0002000000000000200010000000t"},
        {2, 5, 6, 5, "20050000t009000001003t50003002"},
        {2, 7, 6, 5, "000200700000000306000510000002"},
        {3, 1, 6, 5, "000l1000kl00000000000200000000"},
        {3, 8, 8, 7, "000000000010000000000lllllll30030030k0004000000000003000"},
        {4, 1, 10, 9,
         "0000025000000000002000001000003000000000000000000000000004002000000000000200000000"
         "00020000"},
        {5, 1, 10, 9,
         "00000t0050020300000070082000000350002000000000008000000020002020000000020t00000100"
         "00000220"},
    };
    for (const Expected& expected : maps) {
        const Level* level = find(expected.category, expected.level);
        ASSERT_NE(level, nullptr) << expected.category << ":" << expected.level;
        EXPECT_EQ(level->map, expected.map);
        EXPECT_EQ(level->rows, expected.rows);
        EXPECT_EQ(level->columns, expected.columns);
    }
}

TEST_F(RulesCatalogue, EveryLevelKeepsTheMapInvariantsAndItsCategoryTable) {
    EXPECT_TRUE(findCatalogueProblems(catalogue).empty());
    for (const Category* category : catalogue.categories) {
        for (const Level* level : category->levels) {
            // The catalogue was already checked as a whole. Going level by level and comparing
            // with an empty list makes a failure print the problems along with the category and
            // level.
            EXPECT_EQ(findLevelProblems(*level, *findCategoryRow(category->id)),
                      std::vector<std::string>{})
                << category->name << " " << level->id;
            // (rows - 1) * columns is the index of the start cell, for example 5 * 5 = 25 on a 6 x
            // 5 board. It has to be plain floor.
            EXPECT_EQ(level->map[static_cast<std::size_t>((level->rows - 1) * level->columns)],
                      '0');
        }
    }
    std::size_t held = 0;
    for (const Category* category : catalogue.categories) {
        held += category->levels.size();
    }
    // The table has room for 25 + 25 + 12 + 16 + 36 = 114 levels, so the missing ones are those
    // not held. Changing a level count in the table means changing this total too.
    EXPECT_EQ(countMissingLevels(catalogue), 114u - held);
}

TEST(RulesCategoryTable, GivesEachLevelIdItsBoardSize) {
    struct Case {
        int category;
        int level;
        BoardSize size;
    };
    // Board sizes change inside a category: in the first one level 15 is still 6 x 5 and level 16
    // is already 7 x 6.
    const Case cases[] = {
        {1, 15, {6, 5}},  {1, 16, {7, 6}},   {1, 24, {8, 7}},   {1, 25, {9, 8}},   {2, 19, {10, 9}},
        {3, 12, {10, 9}}, {4, 14, {12, 11}}, {4, 15, {14, 13}}, {4, 16, {14, 13}}, {5, 36, {10, 9}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(findCategoryRow(c.category)->sizeOf(c.level), c.size)
            << c.category << ":" << c.level;
    }
    // An id past the end of a category has no size (the third one ends at 12), and an unknown
    // category has no row.
    EXPECT_FALSE(findCategoryRow(3)->sizeOf(13).has_value());
    EXPECT_EQ(findCategoryRow(6), nullptr);
    for (const CategoryRow& row : categoryTable()) {
        EXPECT_TRUE(row.sizeOf(row.levelCount).has_value());
        for (int id = 1; id <= row.levelCount; ++id) {
            // value() throws when an id has no size, so a gap in a category's ranges fails the
            // test as well.
            BoardSize size = row.sizeOf(id).value();
            EXPECT_EQ(size.rows, size.columns + 1) << row.name << " " << id;
        }
    }
}

TEST(RulesCategoryTable, KeepsForcesOutOfTheLockAndLocksOutOfTheStart) {
    std::string_view lock = findCategoryRow(3)->characters;
    std::string_view start = findCategoryRow(1)->characters;
    // The characters of a row are the tiles its levels may use, so a tile is kept out of a
    // category by being absent from this text.
    for (char c : std::string_view("6789t")) {
        EXPECT_EQ(lock.find(c), std::string_view::npos) << c;
    }
    for (char c : std::string_view("kl")) {
        EXPECT_EQ(start.find(c), std::string_view::npos) << c;
    }
}

TEST(RulesCatalogueCheck, NamesWhatIsWrongWithALevel) {
    struct Case {
        int category;
        Level level;
        std::string problem;
    };
    const std::string floor29(29, '0');
    // Each case may break one rule only, because exactly one problem is expected, so the other
    // values have to be valid. The lone teleport sits in level 3, where teleports are already let
    // in, while the level 2 case has a pair of them and so fails on the level id alone. In the
    // second case the target is at index 25, the start cell of a 6 x 5 board.
    const Case cases[] = {
        {1, {1, "00001", 6, 5}, "the map has 5 characters for a 6 x 5 board"},
        {1, {1, std::string(25, '0') + "1" + std::string(4, '0'), 6, 5}, "the start cell"},
        {1, {1, "1" + std::string(41, '0'), 7, 6}, "the board is 7 x 6, not 6 x 5"},
        {1, {1, "11" + std::string(28, '0'), 6, 5}, "exactly one target"},
        {2, {3, "1t" + std::string(28, '0'), 6, 5}, "1 teleports"},
        {1, {1, "1k" + std::string(28, '0'), 6, 5}, "uses 'k'"},
        {1, {26, "1" + floor29, 6, 5}, "level id 26 is not one of the category"},
        {1, {7, "13" + std::string(28, '0'), 6, 5}, "brings in at level 8"},
        {1,
         {9, "14" + std::string(28, '0'), 6, 5},
         "'4', which the category brings in at level 10"},
        {2,
         {2, "1t0t" + std::string(26, '0'), 6, 5},
         "'t', which the category brings in at level 3"},
        {2, {6, "16" + std::string(28, '0'), 6, 5}, "brings in at level 7"},
        {3, {2, "1k" + std::string(28, '0'), 6, 5}, "both a key 'k' and a lock 'l'"},
        {3, {2, "1l" + std::string(28, '0'), 6, 5}, "both a key 'k' and a lock 'l'"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems =
            findLevelProblems(c.level, *findCategoryRow(c.category));
        ASSERT_EQ(problems.size(), 1u) << c.problem;
        EXPECT_NE(problems.front().find(c.problem), std::string::npos) << problems.front();
    }
}

TEST(RulesCatalogueCheck, CatchesLevelIdsOutOfOrder) {
    AllLevel catalogue;
    catalogue.loadData();
    std::vector<Level*>& levels = catalogue.categories[0]->levels;
    // The reference reaches into the catalogue, so swapping the pointers reorders the catalogue
    // itself. Level 1 now follows a higher id, and the third level is in order again after it,
    // which leaves one problem.
    std::swap(levels[0], levels[1]);
    std::vector<std::string> problems = findCatalogueProblems(catalogue);
    ASSERT_EQ(problems.size(), 1u);
    std::string expected = "level id 1 after " + std::to_string(levels[0]->id);
    EXPECT_NE(problems.front().find(expected), std::string::npos) << problems.front();
}

TEST(RulesCatalogueCheck, LetsEachTileInFromItsFirstLevel) {
    // These are the lowest ids at which the tiles are accepted; the same pause in level 7 is
    // refused in the test of bad levels above.
    const Level pause{8, "13" + std::string(28, '0'), 6, 5};
    EXPECT_TRUE(findLevelProblems(pause, *findCategoryRow(1)).empty());
    const Level arrows{1, "178" + std::string(27, '0'), 6, 5};
    EXPECT_TRUE(findLevelProblems(arrows, *findCategoryRow(2)).empty());
}

TEST(RulesCatalogueCheck, CatchesTwoLevelsWithOneMap) {
    AllLevel catalogue;
    catalogue.loadData();
    // Indexes 1 and 0 here are levels 2:2 and 2:1. The pair is reported once, with the message
    // naming the earlier level as the owner of the map.
    catalogue.categories[1]->levels[1]->map = catalogue.categories[1]->levels[0]->map;
    std::vector<std::string> problems = findCatalogueProblems(catalogue);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems.front().find("has the map of level 2:1"), std::string::npos)
        << problems.front();
}

TEST(RulesLevelFile, ReadsLevelsWithTheirSeedsInCatalogueOrder) {
    // Blank lines, comment lines and extra spaces are skipped without a problem. The levels are
    // given out of order and come back sorted by category and then by level: 1:2, 1:3, 2:1.
    LevelFile file = parseLevelLines(
        {"# a comment", "", "2:1 2x2 0100", "1:3 1x2 10 seed 42", "  1:2   1x2   10  "});
    EXPECT_TRUE(file.problems.empty());
    ASSERT_EQ(file.levels.size(), 3u);
    EXPECT_EQ(file.levels[0].level, 2);
    EXPECT_FALSE(file.levels[0].seed.has_value());
    EXPECT_EQ(file.levels[1].level, 3);
    EXPECT_EQ(file.levels[1].seed, 42u);
    EXPECT_EQ(file.levels[2].category, 2);
    EXPECT_EQ(file.levels[2].rows, 2);
    EXPECT_EQ(file.levels[2].map, "0100");
}

TEST(RulesLevelFile, NamesEveryLineItCannotRead) {
    struct Case {
        const char* line;
        const char* problem;
    };
    // A line that cannot be read yields no level and exactly one problem. "1:0" has the right
    // shape but fails because ids start at 1, and "1x" has the right length but an unknown tile.
    const Case cases[] = {
        {"1:1 6x5", "wants CATEGORY:LEVEL ROWSxCOLUMNS MAP"},
        {"1-1 1x2 10", "'1-1' is not CATEGORY:LEVEL"},
        {"1:0 1x2 10", "'1:0' is not CATEGORY:LEVEL"},
        {"1:1 1*2 10", "'1*2' is not ROWSxCOLUMNS"},
        {"1:1 1x3 10", "the map has 2 characters, not 3"},
        {"1:1 1x2 1x", "'x', which no tile stands for"},
        {"1:1 1x2 10 seed many", "wants \"seed S\""},
        {"1:1 1x2 10 grain 4", "wants \"seed S\""},
    };
    for (const Case& c : cases) {
        LevelFile file = parseLevelLines({c.line});
        EXPECT_TRUE(file.levels.empty()) << c.line;
        ASSERT_EQ(file.problems.size(), 1u) << c.line;
        EXPECT_NE(file.problems.front().find(c.problem), std::string::npos)
            << file.problems.front();
    }
    // When an id comes twice, the first map is kept and the second line becomes the problem.
    LevelFile twice = parseLevelLines({"1:1 1x2 10", "1:1 1x2 01"});
    ASSERT_EQ(twice.levels.size(), 1u);
    EXPECT_EQ(twice.levels.front().map, "10");
    ASSERT_EQ(twice.problems.size(), 1u);
    EXPECT_NE(twice.problems.front().find("level 1:1 twice"), std::string::npos);
}

TEST(RulesLevelFile, EmbeddedFileReadsWithoutProblems) {
    EXPECT_EQ(builtInLevelFile().problems, std::vector<std::string>{});
    EXPECT_FALSE(builtInMaps().empty());
}

}  // namespace

}  // namespace lumidrift
