#pragma once

#include <functional>
#include <string>

namespace lumi {

// The simulated video ad the desktop program shows in place of a real one.
struct SimulatedVideo {
    std::string placement;
    std::string label;  // shown on the overlay so nobody takes it for a real ad
    float seconds = 0;  // how long the pretend video runs
};

// Draws the simulated ad: an overlay over the whole screen with the label and
// a close button. The engine side provides it; the ads plug-in only says when.
class AdPresenter {
  public:
    virtual ~AdPresenter() = default;

    // Covers the screen; the close button calls close.
    virtual void showVideo(const SimulatedVideo& video, std::function<void()> close) = 0;
    virtual void hideVideo() = 0;
};

// Runs a task after a delay of game time, on the main thread.
using DelayScheduler = std::function<void(float seconds, std::function<void()> task)>;

}  // namespace lumi
