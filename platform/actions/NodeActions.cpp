/*
 * Changes one property of a node over time, or does a single thing to it at once. Each timed
 * action records the property's value in start() and works out every later value from that record
 * and the progress t, so rounding doesn't build up from frame to frame. It also means that a
 * change made to the same property from elsewhere is overwritten by the next update. An update
 * without a target does nothing.
 */
#include "platform/actions/NodeActions.h"

#include <cmath>

#include "platform/nodes/Node.h"

namespace lumi {

namespace {

float lerp(float from, float to, float t) {
    return from + (to - from) * t;
}

}  // namespace

void MoveTo::start(Node* target) {
    IntervalAction::start(target);
    from_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (Node* node = getTarget()) {
        node->setPosition(lerp(from_.x, target_.x, t), lerp(from_.y, target_.y, t));
    }
}

void MoveBy::start(Node* target) {
    IntervalAction::start(target);
    from_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (Node* node = getTarget()) {
        node->setPosition(from_ + delta_ * t);
    }
}

void ScaleTo::start(Node* target) {
    IntervalAction::start(target);
    fromX_ = target->getScaleX();
    fromY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (Node* node = getTarget()) {
        node->setScale(lerp(fromX_, toX_, t), lerp(fromY_, toY_, t));
    }
}

void ScaleBy::start(Node* target) {
    IntervalAction::start(target);
    fromX_ = target->getScaleX();
    fromY_ = target->getScaleY();
}

// The factor applies to the scale at the start: from 2 with factor 1.5, the scale is 2.5 halfway
// and 3 at the end.
void ScaleBy::update(float t) {
    if (Node* node = getTarget()) {
        node->setScale(lerp(fromX_, fromX_ * factorX_, t), lerp(fromY_, fromY_ * factorY_, t));
    }
}

void RotateBy::start(Node* target) {
    IntervalAction::start(target);
    from_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (Node* node = getTarget()) {
        node->setRotation(from_ + degrees_ * t);
    }
}

void FadeTo::start(Node* target) {
    IntervalAction::start(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (Node* node = getTarget()) {
        float opacity = lerp(static_cast<float>(from_), static_cast<float>(to_), t);
        // Rounded, since the cast alone would cut the fraction off: halfway from 255 to 0 is
        // 127.5, which gives 128.
        node->setOpacity(static_cast<std::uint8_t>(std::lround(opacity)));
    }
}

void CallFunc::execute() {
    // Calling an empty std::function throws, so an empty one is passed over.
    if (function_) {
        // The function may stop this very action (its node removed, the scene
        // replaced), which frees nothing yet: the action manager holds it.
        auto function = function_;
        function();
    }
}

void RemoveSelf::execute() {
    if (Node* node = getTarget()) {
        node->removeFromParent();
    }
}

}  // namespace lumi
