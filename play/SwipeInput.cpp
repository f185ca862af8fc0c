/*
 * Touch callbacks record where a finger came down and where it is now, and poll() measures the
 * drag between the two points against limits taken from the screen size. setup() has to come
 * first: until then both band edges are zero, no start lies strictly between them, and no swipe is
 * reported.
 */
#include "play/SwipeInput.h"

#include <cmath>

#include "platform/director/Director.h"

namespace lumidrift {

void SwipeInput::setup(lumi::Size visible) {
    // The factors are taken in double precision, as the sizes were first
    // worked out, and stored as floats.
    swipeThreshold_ = static_cast<float>(visible.width * 0.04);
    // At a height of 1000 the band runs from 140 to 770; a touch starting exactly on either edge
    // does not count.
    swipeBandTop_ = static_cast<float>(visible.height * 0.77);
    swipeBandBottom_ = static_cast<float>(visible.height * 0.14);
    touching_ = false;
    touchStart_ = {};
}

void SwipeInput::listen(lumi::Node* owner) {
    auto listener = lumi::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](lumi::Touch& touch) {
        began(touch.getLocation());
        return true;
    };
    listener->onTouchMoved = [this](lumi::Touch& touch) { moved(touch.getLocation()); };
    listener->onTouchEnded = [this](lumi::Touch&) { ended(); };
    listener->onTouchCancelled = [this](lumi::Touch&) { ended(); };
    lumi::Director::getInstance().eventDispatcher().addTouchListener(listener, owner);
}

void SwipeInput::began(lumi::Vec2 location) {
    // Setting both points makes the drag zero until the finger moves; otherwise it would be
    // measured to the previous touch's last position.
    touchStart_ = touchNow_ = location;
    touching_ = true;
}

std::optional<Direction> SwipeInput::poll() {
    if (!touching_) {
        return std::nullopt;
    }
    std::optional<Direction> swipe = direction();
    if (swipe) {
        // Later moves of this finger are still recorded, but give nothing until began() runs
        // again.
        touching_ = false;
    }
    return swipe;
}

std::optional<Direction> SwipeInput::direction() const {
    if (!(touchStart_.y > swipeBandBottom_ && touchStart_.y < swipeBandTop_)) {
        return std::nullopt;
    }
    // Positive dx: the finger went left; positive dy: it went down.
    float dx = touchStart_.x - touchNow_.x;
    float dy = touchStart_.y - touchNow_.y;
    // A tie counts as vertical.
    if (std::abs(dx) - std::abs(dy) > 0) {
        // With a threshold of 20, a drag from x 300 to 270 gives Left; one to 280 gives nothing
        // yet.
        if (dx > swipeThreshold_) {
            return Direction::Left;
        }
        if (dx < -swipeThreshold_) {
            return Direction::Right;
        }
        return std::nullopt;
    }
    if (dy > swipeThreshold_) {
        return Direction::Down;
    }
    if (dy < -swipeThreshold_) {
        return Direction::Up;
    }
    return std::nullopt;
}

}  // namespace lumidrift
