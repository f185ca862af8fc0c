#pragma once

#include <optional>

#include "board/CellIndex.h"
#include "platform/base/Geometry.h"

namespace lumi {
class Node;
}

namespace lumidrift {

// Turns one finger drag into at most one swipe, while the finger is still
// down: the first frame in which the drag along its main axis is longer than
// the threshold gives the swipe. Only drags that begin inside the band count.
class SwipeInput {
  public:
    // The threshold and the band follow the visible size of the screen.
    void setup(lumi::Size visible);
    // Follows every touch that reaches the owner, which keeps the listener
    // and must not outlive this input.
    void listen(lumi::Node* owner);

    void began(lumi::Vec2 location);
    void moved(lumi::Vec2 location) { touchNow_ = location; }
    void ended() { touching_ = false; }

    // The per-frame check: the swipe this touch gives now, if any. A swipe
    // uses the touch up.
    std::optional<Direction> poll();

    float threshold() const { return swipeThreshold_; }
    float bandBottom() const { return swipeBandBottom_; }
    float bandTop() const { return swipeBandTop_; }

  private:
    std::optional<Direction> direction() const;

    bool touching_ = false;
    lumi::Vec2 touchStart_;
    lumi::Vec2 touchNow_;
    float swipeThreshold_ = 0;
    float swipeBandTop_ = 0;
    float swipeBandBottom_ = 0;
};

}  // namespace lumidrift
