/*
 * Packs a position into bytes by appending fixed-width pieces without separators, which works
 * because keys are compared between positions of one board. The chain key is the forward key plus
 * the pending move's end.
 */
#include "engine/PositionKey.h"

#include <algorithm>

namespace lumidrift {

namespace {

// One byte per coordinate: rows or columns 256 apart would look the same.
void appendCell(std::string& key, CellIndex cell) {
    key.push_back(static_cast<char>(cell.row));
    key.push_back(static_cast<char>(cell.column));
}

void appendBoard(std::string& key, const PlayState& state) {
    appendCell(key, state.dotCell);
    for (CellCode code : state.board.cells()) {
        key.push_back(static_cast<char>(code));
    }
}

void appendLine(std::string& key, const MyLine& line) {
    appendCell(key, line.fromIndex);
    appendCell(key, line.toIndex);
}

bool hiddenLineHoldsKey(const PlayState& state) {
    const auto& keys = state.board.keyCells();
    return std::any_of(
        state.trail.lines().begin(), state.trail.lines().end(), [&](const MyLine& line) {
            return !line.isVisible() && std::any_of(keys.begin(), keys.end(), [&](CellIndex key) {
                return isLineContainPoint(line, key);
            });
        });
}

}  // namespace

std::string forwardPositionKey(const PlayState& state) {
    std::string key;
    appendBoard(key, state);
    // Needed because checkIfKeyUnlock counts hidden segments too, while the loop below leaves them
    // out.
    key.push_back(hiddenLineHoldsKey(state) ? 'k' : '-');
    if (!state.trail.empty()) {
        appendLine(key, state.trail.newest());
        key.push_back(state.trail.newest().isVisible() ? 'v' : 'h');
    }
    // Kept in trail order, so the same segments drawn in another order give another key.
    for (const MyLine& line : state.trail.lines()) {
        if (line.isVisible()) {
            appendLine(key, line);
        }
    }
    return key;
}

// Adds five bytes. The backward flag is not among them, so the key suits forward moves only.
std::string chainKey(const PlayState& state, const MoveEngine::MoveEnd& end) {
    std::string key = forwardPositionKey(state);
    key.push_back(end.circle ? 'c' : '-');
    key.push_back(end.target ? 't' : '-');
    key.push_back(static_cast<char>(end.direction));
    appendCell(key, end.step);
    return key;
}

}  // namespace lumidrift
