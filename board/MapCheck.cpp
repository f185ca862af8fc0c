/*
 * Tests a map string in stages and returns the sentence for the first problem met, so later stages
 * can rely on the earlier ones.
 */
#include "board/MapCheck.h"

#include <algorithm>

#include "board/CellCode.h"

namespace lumidrift {

std::optional<std::string> findMapProblem(std::string_view map, int rows, int columns) {
    // Must come before the casts below, which would turn a negative size into a huge unsigned
    // number.
    if (rows < 1 || columns < 1) {
        return "the board needs at least one row and one column";
    }
    // Each factor is widened before multiplying, so the product is not computed in int.
    std::size_t cells = static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns);
    if (map.size() != cells) {
        return "the map has " + std::to_string(map.size()) + " characters, not " +
               std::to_string(rows) + " x " + std::to_string(columns) + " = " +
               std::to_string(cells);
    }
    // Accepts exactly what codeOfMapCharacter accepts, so Board::fromMap meets no character it has
    // to replace.
    auto unknown = std::find_if(map.begin(), map.end(),
                                [](char c) { return !codeOfMapCharacter(c).has_value(); });
    if (unknown != map.end()) {
        return "the map holds the unknown character '" + std::string(1, *unknown) +
               "' at position " + std::to_string(unknown - map.begin());
    }
    auto targets = std::count(map.begin(), map.end(), '1');
    if (targets != 1) {
        return targets == 0 ? std::string("the map has no target '1'")
                            : "the map has " + std::to_string(targets) + " targets, not one";
    }
    return std::nullopt;
}

}  // namespace lumidrift
