#pragma once

#include <string>
#include <vector>

#include "backends/web/WebInputQueue.h"
#include "platform/device/Backend.h"

namespace lumi {

// The page's mouse, touches, keys and visibility, queued as the platform's
// input in frame pixels. The mouse stands in for the finger while a button
// is held; of several fingers only the first counts.
class WebInput {
  public:
    // canvas: the CSS selector of the canvas; cssToFrame: frame pixels per CSS pixel.
    WebInput(std::string canvas, double cssToFrame);
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // Touches wait in CSS pixels and are handed over in the pixels of the
    // frame that drains them, so a touch that came just before the pixel
    // ratio changed is still in the same pixels as that frame.
    void setCssToFrame(double cssToFrame) { cssToFrame_ = cssToFrame; }

    void drainInto(std::vector<InputEvent>& events);

    void touch(InputEvent::Kind kind, double cssX, double cssY);
    void key(std::string name);
    void visibility(bool hidden);

    bool mouseHeld = false;
    long finger = -1;

  private:
    std::string canvas_;
    double cssToFrame_;
    WebInputQueue queue_;
};

}  // namespace lumi
