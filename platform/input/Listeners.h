#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/input/Touch.h"

namespace lumi {

// Takes touches one at a time. onTouchBegan answers whether this listener
// claims the touch; only a claimer hears its moves, end and cancellation. A
// swallowing claimer keeps the touch from everything drawn below it.
class TouchListener {
  public:
    static std::shared_ptr<TouchListener> create() { return std::make_shared<TouchListener>(); }

    std::function<bool(Touch&)> onTouchBegan;
    std::function<void(Touch&)> onTouchMoved;
    std::function<void(Touch&)> onTouchEnded;
    std::function<void(Touch&)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }
    // Whether the dispatcher may still call it; cleared when it is removed.
    bool isActive() const { return active_; }
    void setActive(bool active) { active_ = active; }

  private:
    bool swallow_ = false;
    bool active_ = true;
};

// Hears key presses by name ("left", "space", "a", ...) while its node is in
// the running scene and shown. A swallowing listener keeps every key from the
// listeners drawn below it, as an overlay that answers keys itself needs.
class KeyListener {
  public:
    static std::shared_ptr<KeyListener> create() { return std::make_shared<KeyListener>(); }

    std::function<void(const std::string& key)> onKeyPressed;

    void setSwallowKeys(bool swallow) { swallow_ = swallow; }
    bool isSwallowKeys() const { return swallow_; }
    bool isActive() const { return active_; }
    void setActive(bool active) { active_ = active; }

  private:
    bool swallow_ = false;
    bool active_ = true;
};

}  // namespace lumi
