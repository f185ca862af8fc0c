#pragma once

#include <vector>

#include "board/CellIndex.h"

namespace lumidrift {

// One trail segment: the straight run of a forward move from the cell where
// it started to the cell where it ended. Each pass over a circle hides it one
// step deeper and each take-back of such a pass brings it one step back; it
// is visible while activeCount is 0 or more.
struct MyLine {
    CellIndex fromIndex;
    CellIndex toIndex;
    int activeCount = 0;

    bool isVisible() const { return activeCount >= 0; }

    // Raises (active) or lowers the visibility counter by one.
    void activeTheLine(bool active) { activeCount += active ? 1 : -1; }
};

// Whether the segment covers the cell, both end cells included.
bool isLineContainPoint(const MyLine& line, CellIndex cell);

// The direction from the segment's end back to its start.
Direction getLineDirection(const MyLine& line);

// The trail: every segment of the board, oldest first. Lookups answer a
// position in lines() (0 is the oldest) or kNoLine, and scan from the newest,
// so the newest of several matching segments wins. Hidden segments take part
// in every lookup; callers test visibility themselves.
class Trail {
  public:
    static constexpr int kNoLine = -1;

    const std::vector<MyLine>& lines() const { return lines_; }
    std::vector<MyLine>& lines() { return lines_; }
    bool empty() const { return lines_.empty(); }
    const MyLine& newest() const { return lines_.back(); }

    void addLine(CellIndex from, CellIndex to);
    // Removes the newest segment; an empty trail stays empty.
    void undoLastLine();

    int findLineByIndexPosition(CellIndex from, CellIndex to) const;
    int findLineByFromIndex(CellIndex cell) const;
    int findLineByToIndex(CellIndex cell) const;
    // Only the newest segment is looked at: it is returned when it ends at
    // the cell and runs back from there in the given unit step.
    int findLineByToIndexAndDirection(CellIndex cell, CellIndex step) const;

    // Whether the lookup found a segment and that segment is visible.
    bool isVisibleLine(int position) const;

  private:
    template <typename Match>
    int findNewest(Match match) const;

    std::vector<MyLine> lines_;
};

}  // namespace lumidrift
