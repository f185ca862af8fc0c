#include "platform/widgets/Widget.h"

namespace lumi {

Widget::Widget() : listener_(TouchListener::create()) {
    setAnchorPoint({0.5f, 0.5f});
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch& touch) { return touchBegan(touch); };
    listener_->onTouchMoved = [this](Touch& touch) { touchMoved(touch); };
    listener_->onTouchEnded = [this](Touch& touch) { touchEnded(touch); };
    listener_->onTouchCancelled = [this](Touch&) { touchCancelled(); };
}

Widget::~Widget() {
    // The dispatcher may still hold the listener for a touch in progress.
    listener_->setActive(false);
}

void Widget::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled_) {
        highlighted_ = false;
    }
}

bool Widget::hitTest(Vec2 worldPoint) const {
    Transform toWorld = getNodeToWorldTransform();
    // Scaled to nothing (a popup about to grow in) it covers no point at all.
    if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) {
        return false;
    }
    Vec2 local = toWorld.inverse().apply(worldPoint);
    return Rect{{0, 0}, getContentSize()}.contains(local);
}

std::shared_ptr<TouchListener> Widget::builtInTouchListener() {
    return touchEnabled_ && enabled_ ? listener_ : nullptr;
}

bool Widget::touchBegan(Touch& touch) {
    if (!hitTest(touch.location)) {
        return false;
    }
    setHighlighted(true);
    notify(TouchEventType::Began);
    return true;
}

void Widget::touchMoved(Touch& touch) {
    if (!isRunning()) {
        return;
    }
    setHighlighted(enabled_ && hitTest(touch.location));
    notify(TouchEventType::Moved);
}

void Widget::touchEnded(Touch& touch) {
    if (!isRunning()) {
        return;
    }
    bool inside = enabled_ && hitTest(touch.location);
    setHighlighted(false);
    notify(inside ? TouchEventType::Ended : TouchEventType::Cancelled);
}

void Widget::touchCancelled() {
    if (!isRunning()) {
        return;
    }
    setHighlighted(false);
    notify(TouchEventType::Cancelled);
}

void Widget::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
}

void Widget::notify(TouchEventType type) {
    if (callback_) {
        // The callback may drop this widget's handler (a popup closing itself),
        // so it runs from a copy.
        TouchCallback callback = callback_;
        callback(this, type);
    }
}

}  // namespace lumi
