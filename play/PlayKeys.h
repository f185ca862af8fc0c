#pragma once

#include <functional>
#include <string>

#include "board/CellIndex.h"

namespace lumi {
class Node;
}

namespace lumidrift {

class PlayMenu;

// What the keys ask of the screen beyond the menu's own buttons.
struct KeyActions {
    std::function<void()> undo;
    std::function<void()> restart;
    std::function<void()> quit;
    std::function<void(Direction)> swipe;
};

// The keys desktop players of puzzle games expect, each acting only where
// the matching button or swipe would.
class PlayKeys {
  public:
    // Listens on the screen from now on; popups are looked for in the root.
    // The screen, the root and the menu outlive these keys.
    void listen(lumi::Node* screen, lumi::Node* root, PlayMenu& menu, KeyActions actions);

  private:
    void onKey(const std::string& key);
    void boardKey(const std::string& key);

    // The screen's root, kept alive by the screen's tree; the menu is a part
    // of the same screen. Both outlive these keys, which the screen owns.
    lumi::Node* root_ = nullptr;
    PlayMenu* menu_ = nullptr;
    KeyActions actions_;
};

}  // namespace lumidrift
