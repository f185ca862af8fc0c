/*
 * Checks levels and the whole catalogue against the category table, collecting sentences rather
 * than stopping at the first problem. findLevelProblems looks at one level by itself, while
 * findCatalogueProblems covers what shows only across levels: id order, tiles used and repeated
 * maps. The second does not call the first, so a full check needs both. An empty list means no
 * problem was found.
 */
#include "data/CatalogueCheck.h"

#include <algorithm>
#include <map>

#include "data/BuiltInMaps.h"

namespace lumidrift {

namespace {

std::string sizeText(int rows, int columns) {
    return std::to_string(rows) + " x " + std::to_string(columns);
}

// Compares each id with the one before it, starting from 0 so that the first may be 1. Gaps are
// allowed, since levels may still be absent: 1, 2, 5 passes, while a repeated id fails.
void checkLevelIds(const Category& category, const CategoryRow& row,
                   std::vector<std::string>& problems) {
    int previous = 0;
    for (const Level* level : category.levels) {
        if (level->id <= previous || level->id > row.levelCount) {
            problems.push_back("category " + std::to_string(category.id) + " holds level id " +
                               std::to_string(level->id) + " after " + std::to_string(previous) +
                               "; ids rise from 1 to " + std::to_string(row.levelCount));
        }
        // Moves on even after a bad id, so each level is judged against its direct neighbour: in
        // 1, 5, 3, 4 only the 3 is reported.
        previous = level->id;
    }
}

// Only a full category must show every tile of its set somewhere.
void checkCharactersUsed(const Category& category, const CategoryRow& row,
                         std::vector<std::string>& problems) {
    // While levels are still absent, an unused tile may yet turn up in one of them.
    if (category.levels.size() != static_cast<std::size_t>(row.levelCount)) {
        return;
    }
    for (char kind : row.characters) {
        bool used = std::any_of(
            category.levels.begin(), category.levels.end(),
            [kind](const Level* level) { return level->map.find(kind) != std::string::npos; });
        if (!used) {
            problems.push_back("no level of category " + std::to_string(category.id) + " uses '" +
                               std::string(1, kind) + "'");
        }
    }
}

void checkMapsDiffer(const AllLevel& catalogue, std::vector<std::string>& problems) {
    // The keys are views into the levels' own map strings, which outlive this local table, so no
    // map is copied.
    std::map<std::string_view, std::string> owners;
    for (const Category* category : catalogue.categories) {
        for (const Level* level : category->levels) {
            std::string name = std::to_string(category->id) + ":" + std::to_string(level->id);
            // emplace leaves an existing entry in place, so a third copy of a map is also reported
            // against the first level that had it.
            auto [found, added] = owners.emplace(level->map, name);
            if (!added) {
                problems.push_back("level " + name + " has the map of level " + found->second);
            }
        }
    }
}

}  // namespace

// Gathers the problems of one level in the order of the tests below. Only a map of the wrong
// length ends the search early; a wrong board size for the id is noted and the map is still
// examined by its own rows and columns.
std::vector<std::string> findLevelProblems(const Level& level, const CategoryRow& row) {
    std::vector<std::string> problems;
    std::optional<BoardSize> size = row.sizeOf(level.id);
    if (!size) {
        problems.push_back("level id " + std::to_string(level.id) + " is not one of the category");
    } else if (*size != BoardSize{level.rows, level.columns}) {
        problems.push_back("the board is " + sizeText(level.rows, level.columns) + ", not " +
                           sizeText(size->rows, size->columns));
    }
    const std::string& map = level.map;
    if (level.rows < 1 || level.columns < 1 ||
        map.size() !=
            static_cast<std::size_t>(level.rows) * static_cast<std::size_t>(level.columns)) {
        problems.push_back("the map has " + std::to_string(map.size()) + " characters for a " +
                           sizeText(level.rows, level.columns) + " board");
        // The start cell test below indexes the map by rows and columns, which is valid only once
        // the length is known to match.
        return problems;
    }
    if (std::count(map.begin(), map.end(), '1') != 1) {
        problems.push_back("the map does not hold exactly one target '1'");
    }
    // The first cell of the last row: on a 6 x 5 board that is index 5 * 5 = 25.
    if (map[static_cast<std::size_t>((level.rows - 1) * level.columns)] != '0') {
        problems.push_back("the start cell in the bottom-left corner is not floor '0'");
    }
    auto teleports = std::count(map.begin(), map.end(), 't');
    // Two is the count at which each teleport has exactly one other to lead to.
    if (teleports != 0 && teleports != 2) {
        problems.push_back("the map holds " + std::to_string(teleports) +
                           " teleports; a map holds none or two");
    }
    // Finds the first character outside the category's set; further ones go unreported until it is
    // gone.
    auto stray = std::find_if(map.begin(), map.end(), [&](char c) {
        return row.characters.find(c) == std::string_view::npos;
    });
    if (stray != map.end()) {
        problems.push_back("the map uses '" + std::string(1, *stray) +
                           "', which the category does not");
    }
    for (auto [kind, first] : row.firstLevels) {
        // The named level itself may use the tile: with 't' listed at 3, level 2 is reported for
        // it and level 3 is not.
        if (level.id < first && map.find(kind) != std::string::npos) {
            problems.push_back("the map uses '" + std::string(1, kind) +
                               "', which the category brings in at level " + std::to_string(first));
        }
    }
    // A category whose set includes 'k' needs both tiles in every map, since a key without a lock,
    // or a lock without a key, fails.
    if (row.characters.find('k') != std::string_view::npos &&
        (map.find('k') == std::string::npos || map.find('l') == std::string::npos)) {
        problems.push_back("the map does not hold both a key 'k' and a lock 'l'");
    }
    return problems;
}

std::vector<std::string> findCatalogueProblems(const AllLevel& catalogue) {
    // Starts from a copy of the problems met while parsing, so a rejected line is reported here
    // although its level never reached the catalogue.
    std::vector<std::string> problems = builtInLevelFile().problems;
    const auto& table = categoryTable();
    if (catalogue.categories.size() != table.size()) {
        problems.push_back("the catalogue holds " + std::to_string(catalogue.categories.size()) +
                           " categories, not " + std::to_string(table.size()));
    }
    // Compares only the positions both lists have; the difference in length is already noted
    // above.
    std::size_t count = std::min(catalogue.categories.size(), table.size());
    for (std::size_t i = 0; i < count; ++i) {
        const Category& category = *catalogue.categories[i];
        const CategoryRow& row = table[i];
        if (category.id != row.id || category.name != row.name) {
            problems.push_back("category " + std::to_string(i + 1) + " is " +
                               std::to_string(category.id) + " \"" + category.name + "\", not " +
                               std::to_string(row.id) + " \"" + std::string(row.name) + "\"");
            // With the wrong category at this position, the row's level count and characters would
            // say nothing useful about its levels.
            continue;
        }
        checkLevelIds(category, row, problems);
        checkCharactersUsed(category, row, problems);
    }
    checkMapsDiffer(catalogue, problems);
    return problems;
}

std::size_t countMissingLevels(const AllLevel& catalogue) {
    std::size_t expected = 0;
    std::size_t held = 0;
    for (const CategoryRow& row : categoryTable()) {
        expected += static_cast<std::size_t>(row.levelCount);
    }
    for (const Category* category : catalogue.categories) {
        held += category->levels.size();
    }
    // The counts are unsigned, so a catalogue holding more than the table expects would wrap to a
    // huge number; it gives 0 instead.
    return expected > held ? expected - held : 0;
}

}  // namespace lumidrift
