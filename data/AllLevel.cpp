/*
 * Builds the catalogue by walking the category table and picking out each category's levels from
 * the built-in list, whose sorted order carries over.
 */
#include "data/AllLevel.h"

#include "data/BuiltInMaps.h"
#include "data/CategoryTable.h"

namespace lumidrift {

void AllLevel::loadData() {
    for (const CategoryRow& row : categoryTable()) {
        Category& category = categoryStore_.emplace_back(row.id, std::string(row.name));
        for (const LevelEntry& builtIn : builtInMaps()) {
            if (builtIn.category != row.id) {
                continue;
            }
            // emplace_back returns the stored record, so the address kept is that of the owned
            // Level.
            category.levels.push_back(&levelStore_.emplace_back(
                builtIn.level, std::string(builtIn.map), builtIn.rows, builtIn.columns));
        }
        categories.push_back(&category);
    }
}

}  // namespace lumidrift
