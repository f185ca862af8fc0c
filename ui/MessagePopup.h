#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/nodes/Node.h"

namespace lumidrift {

// The game's one modal dialog: a panel scaled in over the middle of a screen
// with a message and one or two buttons, or the offer of more undos. It dims
// the screen behind it through the parent's "layout_dim", if it has one, and
// closes when one of its buttons is released, running that button's call-back.
//
// Make a new popup for every dialog and call one of the two operations on it
// once. Both return at once: the popup is built by a task at the start of the
// next frame, and from then on belongs to the parent it is added to.
//
// Popups never stack on one parent: one that arrives while another is open
// waits there, unseen, until the open one is answered, and one that asks what
// an open or waiting popup already asks is dropped. Its panel takes the taps
// that land on it, so nothing drawn below can be pressed through it.
class MessagePopup : public lumi::Node {
  public:
    using Callback = std::function<void()>;

    static MessagePopup* create();

    void showMessage(lumi::Node* parent, const std::string& text, const std::string& firstTitle,
                     const std::string& secondTitle, bool twoButtons, Callback onFirst,
                     Callback onSecond, std::int32_t zOrder);
    void showAddUndo(lumi::Node* parent, const std::string& optionTitle, Callback onOption);

    // The keys of a desktop player while a popup is open on the parent: Enter
    // or Space release its first button, Escape its last (the one that only
    // dismisses), through the same touch a finger would give. True while a
    // popup is open, whatever the key: the screen under it takes none.
    static bool answerKey(lumi::Node* parent, const std::string& key);
    // True while a popup is open on the parent: the screen under it then
    // takes no swipe, not even from a drag that began before it came up.
    static bool isOpenOn(lumi::Node* parent);

    // Called before showing: Escape presses no button of this popup, for one
    // whose buttons all act (the win's "Next" and "Share").
    void keepOpenOnEscape() { keepOpenOnEscape_ = true; }

  protected:
    ~MessagePopup() override;

  private:
    // Shows this popup now, or leaves it waiting behind the one on show.
    void arrive(lumi::Node* parent, const std::string& question, std::int32_t zOrder);
    static void presentNextWaiting(lumi::Node* parent);
    // A button's release: closes, runs the callback, shows what waited.
    std::function<void()> answering(lumi::Node* parent, Callback callback);

    // What it asks, its text and buttons, to tell a repeated popup.
    std::string question_;
    std::uint64_t arrival_ = 0;
    bool keepOpenOnEscape_ = false;
};

}  // namespace lumidrift
