#pragma once

#include <functional>

namespace lumi {
class Button;
}

namespace lumidrift {

// The tap every button of the play screen sounds before it acts.
void soundTap();
// Runs the action when a touch on the button ends inside it.
void onRelease(lumi::Button* button, std::function<void()> action);

// Notices stand above the win popup, which stands above the board.
constexpr int kNoticeZOrder = 1000;
constexpr int kWinZOrder = 900;

}  // namespace lumidrift
