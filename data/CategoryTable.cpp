/*
 * Holds the fixed table of categories and answers lookups in it. The table is built on the first
 * call of categoryTable and lives until the program ends, so pointers from findCategoryRow stay
 * valid.
 */
#include "data/CategoryTable.h"

#include <algorithm>

namespace lumidrift {

std::optional<BoardSize> CategoryRow::sizeOf(int levelId) const {
    for (const SizeRun& run : sizes) {
        // Both ends of a run belong to it: in category 1, level 19 falls in the run 16 to 19 and
        // gets 7 x 6, while level 20 gets 8 x 7. An id outside the runs, such as 26, has no size.
        if (levelId >= run.firstLevel && levelId <= run.lastLevel) {
            return run.size;
        }
    }
    return std::nullopt;
}

const std::vector<CategoryRow>& categoryTable() {
    static const std::vector<CategoryRow> table = {
        {1,
         "The Start",
         25,
         {{1, 15, {6, 5}}, {16, 19, {7, 6}}, {20, 24, {8, 7}}, {25, 25, {9, 8}}},
         "012345",
         {{'3', 8}, {'4', 10}, {'5', 13}}},
        {2,
         "The Push",
         25,
         {{1, 8, {6, 5}}, {9, 13, {7, 6}}, {14, 18, {8, 7}}, {19, 25, {10, 9}}},
         "0123456789t",
         {{'t', 3}, {'9', 5}, {'6', 7}}},
        {3,
         "The Lock",
         12,
         {{1, 3, {6, 5}}, {4, 5, {7, 6}}, {6, 10, {8, 7}}, {11, 12, {10, 9}}},
         "012345kl",
         {}},
        {4,
         "The Massive",
         16,
         {{1, 12, {10, 9}}, {13, 14, {12, 11}}, {15, 16, {14, 13}}},
         "0123456789t",
         {}},
        {5, "The Infinity", 36, {{1, 36, {10, 9}}}, "0123456789t", {}},
    };
    return table;
}

const CategoryRow* findCategoryRow(int categoryId) {
    const auto& table = categoryTable();
    auto found = std::find_if(table.begin(), table.end(), [categoryId](const CategoryRow& row) {
        return row.id == categoryId;
    });
    // Turns the iterator into a pointer to the row in the table itself, not to a copy.
    return found == table.end() ? nullptr : &*found;
}

}  // namespace lumidrift
