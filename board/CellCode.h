#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "board/CellIndex.h"

namespace lumidrift {

// The code of one board cell. The first group comes from the map string, one
// character each; the second appears only during play, when the trail marks
// cells as visited and the locks open. Each code has the short text the rest
// of the game knows it by ("0", "0l", "d0l" ...).
enum class CellCode : std::uint8_t {
    Floor,            // "0"
    Target,           // "1"
    Wall,             // "2"
    Pause,            // "3"
    Circle,           // "4"
    Stuck,            // "5"
    ForceUp,          // "6"
    ForceDown,        // "7"
    ForceLeft,        // "8"
    ForceRight,       // "9"
    Teleport,         // "t"
    Key,              // "k"
    Lock,             // "l": closed
    OpenLock,         // "0l"
    Visited,          // "d": floor under the trail
    VisitedKey,       // "dk"
    VisitedOpenLock,  // "d0l"
};

std::string_view codeText(CellCode code);

// The code a map character stands for, if it is one of the map's characters.
std::optional<CellCode> codeOfMapCharacter(char character);

// How a slide treats a cell it is about to enter.
bool isEnterable(CellCode code);
bool isVisited(CellCode code);

// The direction a force tile pushes the dot, if the code is a force tile.
std::optional<Direction> forceDirection(CellCode code);

// The transitions of a code when a trail segment is drawn over it (marking),
// taken back or hidden over it (unmarking), and when the locks open or close.
// Codes a transition does not concern come back unchanged.
CellCode marked(CellCode code);
CellCode unmarked(CellCode code);
CellCode opened(CellCode code);
CellCode closed(CellCode code);

}  // namespace lumidrift
