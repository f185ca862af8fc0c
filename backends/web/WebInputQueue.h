#pragma once

#include <vector>

#include "platform/device/Backend.h"

namespace lumi {

// The page's input in the order it came, touches in CSS pixels, handed to
// the game frame by frame. The game looks at a drag once a frame while the
// finger is down, so a drag that begins and ends between two frames would
// make no swipe: an end that follows the finger's begin or move in the same
// frame waits for the next frame, with everything after it.
class WebInputQueue {
  public:
    void push(InputEvent event);
    // Touches are handed over in frame pixels: cssToFrame per CSS pixel.
    void drainInto(std::vector<InputEvent>& events, double cssToFrame);

  private:
    std::vector<InputEvent> queued_;
};

}  // namespace lumi
