#pragma once

#include <string>

namespace lumi {
class Node;
}

namespace lumidrift {

// Tells the player, in a popup over the screen they see, that their progress
// can no longer be saved and why. The program posts the store's reason once;
// every screen attaches its scene-file root while it is shown, and the notice
// waits for the next screen when none is (at start-up, between two screens).
class SaveProblemNotice {
  public:
    // reason: a phrase such as "no space left on device".
    static void post(const std::string& reason);

    static void attach(lumi::Node* screenRoot);
    // Only the root attached last is let go of: the next screen attaches
    // before the one it replaces leaves.
    static void detach(lumi::Node* screenRoot);

    static std::string text(const std::string& reason);
};

}  // namespace lumidrift
