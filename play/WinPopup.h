#pragma once

#include <string>

namespace lumi {
class Node;
}

namespace lumidrift {

struct Category;
struct Level;

// The popup of a won level with its way on to the next level, and sharing a
// picture of the board, from the menu or from that popup.
class WinPopup {
  public:
    // The screen is kept alive while a capture is pending; the root is where
    // the popups go. Both and the level outlive this part.
    void attach(lumi::Node* screen, lumi::Node* root, Category* category, Level* level);
    void show(bool firstWin);
    // From the win popup, the popup comes back once the picture is shared.
    void share(bool fromWin);

  private:
    void openNextLevel();
    void afterCaptured(bool succeeded, const std::string& path);
    // While the capture's callback runs, which is when the cause is known.
    void tellCaptureFailed();

    // The screen that owns this popup, and its root, which the screen's tree
    // keeps alive; a counted handle on the owner would keep it forever.
    lumi::Node* screen_ = nullptr;
    lumi::Node* root_ = nullptr;
    Category* category_ = nullptr;
    Level* level_ = nullptr;
    bool fromWin_ = false;
};

}  // namespace lumidrift
