#pragma once

#include <functional>
#include <string>

#include "platform/widgets/Widget.h"

namespace lumi {
class Node;
}

namespace lumidrift {

// What the menu screens share in looks and sound.

// Plays the tap of a button once.
void playTap();

// A button handler that acts only on a release inside the button, after
// playing the tap.
lumi::Widget::TouchCallback onRelease(std::function<void()> action);

// Hands the keys pressed to `handler` while `owner` is on screen.
void listenToKeys(lumi::Node* owner, std::function<void(const std::string&)> handler);

// Runs the endless pulse of an inviting button: 0.9 and back, 1 s each way.
void pulseForever(lumi::Node* node);

// The two balls of the scene file roll in once after half a second and land
// squashed to half height.
void rollInBalls(lumi::Node* root);

}  // namespace lumidrift
