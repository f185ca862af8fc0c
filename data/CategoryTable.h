#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace lumidrift {

// What each category is meant to hold, level by level: how many levels, the
// board size of each level id and the characters its maps may use. The
// catalogue is built from it and the level tools check the maps against it.
struct BoardSize {
    int rows;
    int columns;

    friend bool operator==(BoardSize a, BoardSize b) = default;
};

struct SizeRun {
    int firstLevel;
    int lastLevel;
    BoardSize size;
};

struct CategoryRow {
    int id;
    std::string_view name;
    int levelCount;
    std::vector<SizeRun> sizes;
    std::string_view characters;
    // The level id from which each tile kind may appear, for the kinds
    // that wait; the others may appear from level 1.
    std::vector<std::pair<char, int>> firstLevels;

    // The board size of a level id of this category, if the id is one of its.
    std::optional<BoardSize> sizeOf(int levelId) const;
};

const std::vector<CategoryRow>& categoryTable();

// The table row of the category with this id, or null when there is none.
const CategoryRow* findCategoryRow(int categoryId);

}  // namespace lumidrift
