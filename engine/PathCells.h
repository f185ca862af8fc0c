#pragma once

#include "engine/MoveEvents.h"

namespace lumidrift {

// Hears the moves of a chain and names each cell the dot passes over or
// stops on, the start of each move included, and each cell a teleport puts
// it on.
class PathCells : public MoveEvents {
  public:
    void dotMoved(const DotMove& move) override {
        CellIndex step = unitStep(move.from, move.to);
        for (CellIndex cell = move.from; cell != move.to; cell = cell + step) {
            note(cell);
        }
        note(move.to);
    }
    void dotPlaced(CellIndex cell) override { note(cell); }

  protected:
    virtual void note(CellIndex cell) = 0;
};

}  // namespace lumidrift
