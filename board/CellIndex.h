#pragma once

#include <optional>
#include <string_view>

namespace lumidrift {

// A cell of the board as (row, column): row 0 is the top row, column 0 the
// left column. The same type holds unit steps and the distance a move covers.
struct CellIndex {
    int row = 0;
    int column = 0;

    friend CellIndex operator+(CellIndex a, CellIndex b) {
        return {a.row + b.row, a.column + b.column};
    }
    friend CellIndex operator-(CellIndex a, CellIndex b) {
        return {a.row - b.row, a.column - b.column};
    }
    friend bool operator==(CellIndex a, CellIndex b) = default;
};

// Stands for the absence of a cell, as when a teleport has no twin.
inline constexpr CellIndex kNoCell{-1, -1};

// The four directions of swipes, force tiles and trail segments.
enum class Direction { Up, Down, Left, Right };

// The unit step of a direction: up is (-1, 0), down (+1, 0), left (0, -1),
// right (0, +1).
CellIndex stepOf(Direction direction);

// "up", "down", "left" or "right".
std::string_view directionWord(Direction direction);

// The direction a word names, if it is one of the four words.
std::optional<Direction> parseDirection(std::string_view word);

// The unit step from a towards b: each component reduced to its sign.
CellIndex unitStep(CellIndex a, CellIndex b);

// How many cells a straight move of this extent covers beyond its start.
int cellCount(CellIndex extent);

}  // namespace lumidrift
