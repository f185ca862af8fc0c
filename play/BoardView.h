#pragma once

#include <functional>
#include <vector>

#include "board/Board.h"
#include "engine/MoveEvents.h"
#include "play/BoardGeometry.h"

namespace lumi {
class Layout;
class Node;
class Sprite;
}  // namespace lumi

namespace lumidrift {

class KeySprite;
class TrailBar;

// The board on screen: a tile per cell, the icons of the special tiles, the
// trail's bars and the dot. Once drawn only what the rules report changes it.
// Its nodes live in the board's layout, which the screen's tree keeps alive.
class BoardView {
  public:
    // Finds the board's layout in the screen's root.
    void attach(lumi::Node* root);
    // Fits the board to its layout, draws it there and brings it in.
    void draw(const Board& board, CellIndex dotCell);
    const BoardGeometry& geometry() const { return geometry_; }
    // One bar per segment of the rules' trail, oldest first.
    const std::vector<TrailBar*>& bars() const { return bars_; }

    void addBar(const MyLine& line);
    // The newest bar, the one the rules take back first.
    void removeLastBar();
    void showBar(int position, bool shown);
    // One straight run at constant speed; arrived runs at its end.
    void moveDot(const DotMove& move, std::function<void()> arrived);
    void placeDot(CellIndex cell);
    // Stops the dot where it is: its run never arrives.
    void stopDot();
    void showLocks(bool open);

  private:
    void drawTile(CellIndex cell, CellCode code);
    void drawIcon(CellIndex cell, CellCode code);
    void drawDot(CellIndex cell);

    lumi::Layout* layout_ = nullptr;
    BoardGeometry geometry_;
    lumi::Sprite* dot_ = nullptr;
    std::vector<KeySprite*> lockIcons_;
    std::vector<lumi::Layout*> lockTiles_;
    // One bar per segment of the rules' trail, in the same order.
    std::vector<TrailBar*> bars_;
};

}  // namespace lumidrift
