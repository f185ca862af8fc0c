/*
 * Converts cell codes to and from their texts, answers what a slide asks about a code, and defines
 * how codes change under the trail and with the locks. The functions keep no state: each takes a
 * code and returns the answer or the new code, which the caller has to store.
 */
#include "board/CellCode.h"

#include <array>

namespace lumidrift {

namespace {

// Indexed by the numeric value of CellCode, so the texts must stay in the order of the enum, and a
// new code needs its text at the same position.
constexpr std::array<std::string_view, 17> kTexts = {
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "t", "k", "l", "0l", "d", "dk", "d0l",
};

}  // namespace

std::string_view codeText(CellCode code) {
    return kTexts[static_cast<std::size_t>(code)];
}

std::optional<CellCode> codeOfMapCharacter(char character) {
    // Only single-character codes that are not play-time marks come from maps.
    for (std::size_t i = 0; i <= static_cast<std::size_t>(CellCode::Lock); ++i) {
        if (kTexts[i].size() == 1 && kTexts[i][0] == character) {
            return static_cast<CellCode>(i);
        }
    }
    return std::nullopt;
}

bool isEnterable(CellCode code) {
    // An open lock can be entered, a closed one cannot; a cell already under the trail blocks like
    // a wall.
    return code != CellCode::Wall && code != CellCode::Lock && !isVisited(code);
}

bool isVisited(CellCode code) {
    return code == CellCode::Visited || code == CellCode::VisitedKey ||
           code == CellCode::VisitedOpenLock;
}

std::optional<Direction> forceDirection(CellCode code) {
    switch (code) {
        case CellCode::ForceUp:
            return Direction::Up;
        case CellCode::ForceDown:
            return Direction::Down;
        case CellCode::ForceLeft:
            return Direction::Left;
        case CellCode::ForceRight:
            return Direction::Right;
        default:
            return std::nullopt;
    }
}

// Codes without a visited twin, such as Teleport or Target, stay as they are and so remain
// enterable after the trail has crossed them.
CellCode marked(CellCode code) {
    switch (code) {
        case CellCode::Floor:
            return CellCode::Visited;
        case CellCode::Key:
            return CellCode::VisitedKey;
        case CellCode::OpenLock:
            return CellCode::VisitedOpenLock;
        default:
            return code;
    }
}

CellCode unmarked(CellCode code) {
    switch (code) {
        case CellCode::Visited:
            return CellCode::Floor;
        case CellCode::VisitedKey:
            return CellCode::Key;
        case CellCode::VisitedOpenLock:
            return CellCode::OpenLock;
        default:
            return code;
    }
}

CellCode opened(CellCode code) {
    return code == CellCode::Lock ? CellCode::OpenLock : code;
}

CellCode closed(CellCode code) {
    // VisitedOpenLock is left alone, so a lock under the trail must be unmarked before closing can
    // turn it back into Lock.
    return code == CellCode::OpenLock ? CellCode::Lock : code;
}

}  // namespace lumidrift
