/*
 * Keeps the trail as a stack of straight segments, added and removed at the newest end. Most
 * lookups share one backward scan and differ only in the test they pass to it. Their result is a
 * position that isVisibleLine accepts directly, a failed lookup included.
 */
#include "engine/Trail.h"

#include <algorithm>

namespace lumidrift {

bool isLineContainPoint(const MyLine& line, CellIndex cell) {
    const CellIndex& from = line.fromIndex;
    const CellIndex& to = line.toIndex;
    // Segments are straight, so differing rows mean a vertical run. A segment that ends where it
    // starts takes the horizontal test and covers just that cell.
    if (from.row != to.row) {
        return cell.column == from.column && cell.row >= std::min(from.row, to.row) &&
               cell.row <= std::max(from.row, to.row);
    }
    return cell.row == from.row && cell.column >= std::min(from.column, to.column) &&
           cell.column <= std::max(from.column, to.column);
}

// A segment from row 2, column 3 to row 2, column 0 gives a difference of 3 columns and so Right,
// the swipe that takes it back.
Direction getLineDirection(const MyLine& line) {
    CellIndex back = line.fromIndex - line.toIndex;
    if (back.row != 0) {
        return back.row > 0 ? Direction::Down : Direction::Up;
    }
    return back.column > 0 ? Direction::Right : Direction::Left;
}

void Trail::addLine(CellIndex from, CellIndex to) {
    lines_.push_back(MyLine{from, to, 0});
}

void Trail::undoLastLine() {
    if (!lines_.empty()) {
        lines_.pop_back();
    }
}

template <typename Match>
int Trail::findNewest(Match match) const {
    // The position is signed so that the loop can end below 0; an empty trail starts at -1 and
    // finds nothing.
    for (int position = static_cast<int>(lines_.size()) - 1; position >= 0; --position) {
        if (match(lines_[static_cast<std::size_t>(position)])) {
            return position;
        }
    }
    return kNoLine;
}

int Trail::findLineByIndexPosition(CellIndex from, CellIndex to) const {
    return findNewest(
        [&](const MyLine& line) { return line.fromIndex == from && line.toIndex == to; });
}

int Trail::findLineByFromIndex(CellIndex cell) const {
    return findNewest([&](const MyLine& line) { return line.fromIndex == cell; });
}

int Trail::findLineByToIndex(CellIndex cell) const {
    return findNewest([&](const MyLine& line) { return line.toIndex == cell; });
}

int Trail::findLineByToIndexAndDirection(CellIndex cell, CellIndex step) const {
    if (lines_.empty()) {
        return kNoLine;
    }
    const MyLine& line = lines_.back();
    if (line.toIndex == cell && unitStep(line.toIndex, line.fromIndex) == step) {
        return static_cast<int>(lines_.size()) - 1;
    }
    return kNoLine;
}

bool Trail::isVisibleLine(int position) const {
    return position != kNoLine && lines_[static_cast<std::size_t>(position)].isVisible();
}

}  // namespace lumidrift
