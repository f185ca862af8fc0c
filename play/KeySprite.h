#pragma once

#include <string>

#include "board/CellIndex.h"
#include "platform/nodes/Sprite.h"

namespace lumidrift {

// A key or lock icon on the board that remembers the cell it stands on.
class KeySprite : public lumi::Sprite {
  public:
    static KeySprite* create(const std::string& pictureName, CellIndex cell);

    void setIndex(CellIndex cell) { cellIndex_ = cell; }
    CellIndex cellIndex() const { return cellIndex_; }

  private:
    CellIndex cellIndex_;
};

}  // namespace lumidrift
