#pragma once

#include <deque>
#include <vector>

#include "data/Category.h"

namespace lumidrift {

// The built-in catalogue: five categories of levels, in the order the menus
// show them. The screens hold plain pointers to its records, so the catalogue
// owns them and never moves them; keep it alive for as long as any screen
// that was handed one of its pointers.
class AllLevel {
  public:
    std::vector<Category*> categories;

    AllLevel() = default;
    AllLevel(const AllLevel&) = delete;
    AllLevel& operator=(const AllLevel&) = delete;

    // Fills an empty catalogue with every category and every built-in level,
    // categories and levels in id order. Call it once, right after building.
    void loadData();

  private:
    // Deques never move their elements, so the pointers above stay valid.
    std::deque<Category> categoryStore_;
    std::deque<Level> levelStore_;
};

}  // namespace lumidrift
