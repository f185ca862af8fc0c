#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/device/Backend.h"

namespace lumi {

class Application;

// What the per-frame hook may do: inject input that takes exactly the path
// real input takes, and end the run.
class RunControl {
  public:
    virtual ~RunControl() = default;

    // Touches in frame pixels from the top-left; Background, Foreground and
    // Quit reach the application as the platform's would.
    virtual void inject(const InputEvent& event) = 0;
    void touchBegan(Vec2 framePixels) { inject({InputEvent::Kind::TouchBegan, framePixels, {}}); }
    void touchMoved(Vec2 framePixels) { inject({InputEvent::Kind::TouchMoved, framePixels, {}}); }
    void touchEnded(Vec2 framePixels) { inject({InputEvent::Kind::TouchEnded, framePixels, {}}); }
    void key(const std::string& name) { inject({InputEvent::Kind::Key, {}, name}); }
    void quit() { inject({InputEvent::Kind::Quit, {}, {}}); }
};

struct RunOptions {
    // Stop after this many frames; 0 runs until Quit.
    std::uint64_t maxFrames = 0;
    // Called every frame after the platform's input, with the game time: the
    // number of frames before this one times the frame interval, the same in
    // every back end.
    std::function<void(double gameSeconds, RunControl& control)> onFrame;
};

// Launches the application on the back end and runs frames until Quit or
// maxFrames. Each frame: the captures written by then report, input, the
// hook, queued tasks, updates, actions, drawing, captures read back, end of
// frame, autorelease drain; between two frames, the back end's wait.
// The pictures captured are written and reported, and then the Director is
// reset, before it returns, so nothing outlives the back end.
// With LUMIDRIFT_FRAME_TIMES in the environment each frame's times are kept
// and written to that file then (see FrameTimes).
// Returns 0, or 1 when launching failed.
int run(Application& application, Backend& backend, const RunOptions& options = {});

// The same run a frame at a time, for platforms that call the program once a
// frame (a browser's animation frames) instead of letting it loop. run() is
// launch() and then step() until it gives false. The Director is reset when
// it is destroyed.
class SteppedRun {
  public:
    SteppedRun(Application& application, Backend& backend, RunOptions options = {});
    ~SteppedRun();
    SteppedRun(const SteppedRun&) = delete;
    SteppedRun& operator=(const SteppedRun&) = delete;

    // False when launching failed; then step() must not be called.
    bool launch();
    // One frame; false once the run has ended, by Quit or at maxFrames, and
    // every picture captured has been written and reported.
    bool step();

  private:
    struct State;
    std::unique_ptr<State> state_;
    RunOptions options_;
};

}  // namespace lumi
