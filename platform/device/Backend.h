#pragma once

#include <string>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/device/AudioDevice.h"
#include "platform/device/Renderer.h"

namespace lumi {

// Input as the platform reports it: frame pixels from the top-left corner.
struct InputEvent {
    enum class Kind {
        TouchBegan,
        TouchMoved,
        TouchEnded,
        TouchCancelled,
        Key,
        Background,
        Foreground,
        Quit
    };
    Kind kind = Kind::Quit;
    Vec2 framePosition;  // touches only
    std::string key;     // Key only: "left", "right", "up", "down", "space", "return", "escape",
                         // "backspace", "a".."z", "0".."9"
};

// One platform: a window with real sound, or headless with a virtual clock.
// The game never sees which one runs; it only sees this.
class Backend {
  public:
    virtual ~Backend() = default;

    // The size in pixels of the surface the game draws on, as the view reports it.
    virtual Size frameSize() const = 0;
    virtual Renderer& renderer() = 0;
    virtual AudioDevice& audio() = 0;

    // Appends what happened since the last call.
    virtual void pollInput(std::vector<InputEvent>& events) = 0;
    // Window: sleeps until the next frame is due. Headless: returns at once, since its
    // clock advances exactly one interval per frame anyway.
    virtual void waitForNextFrame(double intervalSeconds) = 0;
};

}  // namespace lumi
