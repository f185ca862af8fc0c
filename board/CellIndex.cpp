/*
 * Does the arithmetic of directions and cell steps. One table ties each direction to its word and
 * unit step, and the lookups by direction and by word both read it, so they cannot disagree.
 */
#include "board/CellIndex.h"

#include <array>
#include <cstdlib>

namespace lumidrift {

namespace {

struct DirectionInfo {
    Direction direction;
    std::string_view word;
    CellIndex step;
};

// infoOf indexes by the enum's value, so the rows must keep the order of Direction.
constexpr std::array<DirectionInfo, 4> kDirections = {{
    {Direction::Up, "up", {-1, 0}},
    {Direction::Down, "down", {1, 0}},
    {Direction::Left, "left", {0, -1}},
    {Direction::Right, "right", {0, 1}},
}};

const DirectionInfo& infoOf(Direction direction) {
    return kDirections[static_cast<std::size_t>(direction)];
}

int sign(int value) {
    return (value > 0) - (value < 0);
}

}  // namespace

CellIndex stepOf(Direction direction) {
    return infoOf(direction).step;
}

std::string_view directionWord(Direction direction) {
    return infoOf(direction).word;
}

std::optional<Direction> parseDirection(std::string_view word) {
    for (const DirectionInfo& info : kDirections) {
        if (info.word == word) {
            return info.direction;
        }
    }
    return std::nullopt;
}

// From (5, 0) to (2, 0) the step is (-1, 0); equal cells give (0, 0), which moves nowhere.
CellIndex unitStep(CellIndex a, CellIndex b) {
    return {sign(b.row - a.row), sign(b.column - a.column)};
}

// A straight move has one zero component, so the sum is its length: (0, -3) gives 3.
int cellCount(CellIndex extent) {
    return std::abs(extent.row) + std::abs(extent.column);
}

}  // namespace lumidrift
