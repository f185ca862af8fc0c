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

// When a captured frame is compressed and written, and so when its capture's
// callback runs.
enum class CaptureTiming {
    // On a worker; the callback runs at the start of the first frame after
    // the file is whole, and no frame waits for it. A window's frames go on
    // while the picture is written.
    WhenWritten,
    // On a worker too, but the next frame waits for the file, so that the
    // callback runs at the start of the frame after the capture on every
    // run: for a virtual clock, whose runs must play the same frames.
    NextFrame,
    // In the capture's own frame, for a platform without threads (a browser
    // page); the callback runs at the start of the next frame.
    InFrame,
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
    virtual CaptureTiming captureTiming() const { return CaptureTiming::WhenWritten; }
    // Called once, in the run's last frame before it is drawn: what is slow
    // to shut down may start to now, beside the drawing and the shutdown.
    // A window closes its sound here, so that no effect plays from then on.
    virtual void lastFrameBegins() {}
};

}  // namespace lumi
