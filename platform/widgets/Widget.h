#pragma once

#include <functional>
#include <memory>

#include "platform/input/Listeners.h"
#include "platform/nodes/Node.h"

namespace lumi {

// A node that can take touches itself, inside its content rectangle. Touches
// reach it while it is touch-enabled, enabled and visible; it swallows them
// by default.
class Widget : public Node {
  public:
    enum class TouchEventType { Began, Moved, Ended, Cancelled };
    // Ended means released inside the widget; a touch that ends outside it is
    // reported as Cancelled.
    using TouchCallback = std::function<void(Widget* sender, TouchEventType type)>;

    Widget();
    const char* kindName() const override { return "Widget"; }

    void addTouchEventListener(TouchCallback callback) { callback_ = std::move(callback); }
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setSwallowTouches(bool swallow) { listener_->setSwallowTouches(swallow); }
    bool isSwallowTouches() const { return listener_->isSwallowTouches(); }
    // True while a touch that began on the widget is held inside it.
    bool isHighlighted() const { return highlighted_; }

    // point in world (design) coordinates.
    bool hitTest(Vec2 worldPoint) const;

    std::shared_ptr<TouchListener> builtInTouchListener() override;

  protected:
    ~Widget() override;

  private:
    bool touchBegan(Touch& touch);
    void touchMoved(Touch& touch);
    void touchEnded(Touch& touch);
    void touchCancelled();
    void setHighlighted(bool highlighted);
    void notify(TouchEventType type);

    std::shared_ptr<TouchListener> listener_;
    TouchCallback callback_;
    bool touchEnabled_ = false;
    bool enabled_ = true;
    bool highlighted_ = false;
};

}  // namespace lumi
