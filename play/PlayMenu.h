#pragma once

#include <functional>
#include <string_view>

namespace lumi {
class Button;
class Layout;
class Node;
}  // namespace lumi

namespace lumidrift {

class SettingsKeyValueStore;

// The sound switch acts through the audio player's volumes: full or silent.
void applySoundSwitch(bool soundOn);

// What the in-game menu's buttons ask of the screen.
struct MenuActions {
    std::function<void()> restart;
    // The menu is already hidden, so the picture holds the board alone.
    std::function<void()> share;
    std::function<void()> quit;
};

// The in-game menu over the board: its button above the board, resume,
// restart, the sound and swipe-to-undo switches, share and quit.
class PlayMenu {
  public:
    explicit PlayMenu(SettingsKeyValueStore& settings) : settings_(settings) {}

    // Finds the menu in the screen's root, whose tree keeps it alive, and
    // shows the switches as they are stored.
    void attach(lumi::Node* root);
    // Hidden until opened, and its buttons act from now on.
    void enable(MenuActions actions);
    bool isOpen() const;
    void open();
    void resume();
    // The tap goes out before a sound switch changes the volume.
    void toggle(std::string_view key);

  private:
    void showSettings();

    SettingsKeyValueStore& settings_;
    MenuActions actions_;
    // In the screen's tree, which keeps them alive as long as the screen
    // that owns this menu.
    lumi::Button* opener_ = nullptr;
    lumi::Layout* layout_ = nullptr;
    lumi::Button* resume_ = nullptr;
    lumi::Button* restart_ = nullptr;
    lumi::Button* sound_ = nullptr;
    lumi::Button* swipeToUndo_ = nullptr;
    lumi::Button* share_ = nullptr;
    lumi::Button* quit_ = nullptr;
};

}  // namespace lumidrift
