#pragma once

#include <string>

namespace lumi {
class Node;
}

namespace lumidrift {

// What the menu screens share in looks and sound.

inline constexpr const char* kMenuFont = "font/pacifico.ttf";

// Plays the tap of a button once.
void playTap();

// Runs the endless pulse of an inviting button: 0.9 and back, 1 s each way.
void pulseForever(lumi::Node* node);

// The two balls of the scene file roll in once after half a second and land
// squashed to half height.
void rollInBalls(lumi::Node* root);

}  // namespace lumidrift
