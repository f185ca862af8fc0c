#include "data/AllLevel.h"

#include "data/BuiltInMaps.h"
#include "data/CategoryTable.h"

void AllLevel::loadData() {
    for (const CategorySpec& spec : categoryTable()) {
        Category& category = categoryStore_.emplace_back(spec.id, std::string(spec.name));
        for (const BuiltInMap& builtIn : builtInMaps()) {
            if (builtIn.category != spec.id) {
                continue;
            }
            category.levels.push_back(&levelStore_.emplace_back(
                builtIn.level, std::string(builtIn.map), builtIn.rows, builtIn.columns));
        }
        categories.push_back(&category);
    }
}
