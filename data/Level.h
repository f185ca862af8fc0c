#pragma once

#include <string>

namespace lumidrift {

// One puzzle of the catalogue. The map holds one character per cell, row by
// row from the top, so the cell at row r, column c is map[r * columns + c].
struct Level {
    int id;
    std::string map;
    int rows;
    int columns;

    Level(int levelId, std::string levelMap, int rowCount, int columnCount)
        : id(levelId), map(std::move(levelMap)), rows(rowCount), columns(columnCount) {}
};

}  // namespace lumidrift
