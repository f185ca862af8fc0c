#pragma once

#include "board/CellIndex.h"
#include "platform/base/Geometry.h"
#include "platform/nodes/Sprite.h"

namespace lumidrift {

// The bar drawn for one trail segment: it grows from the start cell in step
// with the dot and, when the segment is taken back, shrinks towards its start
// and then leaves the board. The segment itself is the rules' MyLine; this is
// only its picture.
class TrailBar : public lumi::Sprite {
  public:
    // A bar from the centre of `from` to half a thickness beyond the centre
    // of `to`, so that bars meeting at a corner overlap there. It grows over
    // the time the dot takes for the move.
    static TrailBar* create(CellIndex from, CellIndex to, lumi::Vec2 fromPosition,
                            lumi::Vec2 toPosition, float cellSize);

    void shrinkAndRemove();

    // The segment's end cells it was made for.
    CellIndex fromCell() const { return from_; }
    CellIndex toCell() const { return to_; }

  private:
    void lieAlong(CellIndex from, CellIndex to, lumi::Vec2 fromPosition, lumi::Vec2 toPosition);
    void grow();

    CellIndex from_;
    CellIndex to_;
    float thicknessScale_ = 1;
    float finalScaleX_ = 1;
    int cells_ = 0;
};

}  // namespace lumidrift
