#pragma once

#include <string>
#include <vector>

namespace lumi {
class Button;
class ImageView;
class Node;
}  // namespace lumi

namespace lumidrift {

// A visible focus that the arrow keys move over a grid of menu buttons, for
// players at a keyboard. The ring appears with the first arrow key, so that a
// player using the mouse or a finger never sees it.
class ButtonFocus {
  public:
    // Over the buttons among the panel's children, in reading order,
    // `columns` to a row; the panel also receives the ring. Focus starts on
    // `start`.
    void attach(lumi::Node* panel, int columns, int start);

    // Moves the focus for "left", "right", "up" and "down" and shows the ring;
    // false for any other key. The first arrow only shows the ring where the
    // focus is. The focus stays put at the grid's edges.
    bool move(const std::string& key);

    // The focused button's position in the list; -1 with no buttons.
    int index() const { return buttons_.empty() ? -1 : index_; }
    // Null with no buttons.
    lumi::Button* focused() const;
    lumi::ImageView* ring() const { return ring_; }

  private:
    void placeRing();

    // The buttons and the ring are in the screen's tree, which keeps them
    // alive for as long as the screen that owns this focus.
    std::vector<lumi::Button*> buttons_;
    int columns_ = 1;
    int index_ = 0;
    lumi::ImageView* ring_ = nullptr;
};

}  // namespace lumidrift
