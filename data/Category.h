#pragma once

#include <string>
#include <vector>

#include "data/Level.h"

namespace lumidrift {

// A named group of levels. The name is shown to the player and also forms the
// category's progress key in the settings store, spaces included.
struct Category {
    int id;
    std::string name;
    // Not owned: the catalogue that built the category keeps the records.
    std::vector<Level*> levels;

    Category(int categoryId, std::string categoryName)
        : id(categoryId), name(std::move(categoryName)) {}
};

}  // namespace lumidrift
