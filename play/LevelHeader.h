#pragma once

#include <string>

namespace lumi {
class Node;
class Text;
}  // namespace lumi

namespace lumidrift {

// The level's number and its category's name above the board.
class LevelHeader {
  public:
    // Finds the texts in the screen's root, whose tree keeps them alive.
    void attach(lumi::Node* root);
    void setFontSize(float size);
    // Fills the texts in and fades them in.
    void show(const std::string& category, int level);

  private:
    // In the screen's tree, which keeps them alive as long as the screen
    // that owns this header.
    lumi::Text* level_ = nullptr;
    lumi::Text* category_ = nullptr;
};

}  // namespace lumidrift
