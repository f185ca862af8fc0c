/*
 * Drives an application on a back end, one frame at a time. run() loops over a SteppedRun, which
 * passes each step to Loop::frame(). Within a frame, the platform's events and those the hook
 * injects go through the same handle(), and the Director then finishes the frame. Quit only sets a
 * flag, so the frame in progress is completed and the next call reports the end. The application
 * and back end are held by reference and must outlive the run, whose destructor still uses the
 * Director.
 */
#include "platform/app/RunLoop.h"

#include <memory>
#include <utility>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/FrameTimes.h"
#include "platform/director/Director.h"

namespace lumi {

namespace {

class Loop : public RunControl {
  public:
    Loop(Application& application, Backend& backend)
        : application_(application), backend_(backend) {}

    // Handled at once, inside the hook's call, rather than queued for the next frame.
    void inject(const InputEvent& event) override { handle(event); }

    bool launch() {
        // Set first, so that the application's own launch code already finds the back end in
        // place.
        Director::getInstance().setBackend(&backend_);
        application_.initGLContextAttrs();
        return application_.applicationDidFinishLaunching();
    }

    // One frame; false once the run has ended (Quit, or maxFrames reached).
    bool frame(const RunOptions& options) {
        // Tested before any work: with maxFrames 3, frames 0, 1 and 2 run and the fourth call
        // returns false.
        if (quit_ || (options.maxFrames != 0 && frame_ >= options.maxFrames)) {
            return false;
        }
        Director& director = Director::getInstance();
        // The wait sits between frames: the last frame ends the run at once.
        if (frame_ > 0) {
            backend_.waitForNextFrame(director.getAnimationInterval());
        }
        // Taken after the wait, so that idle time between frames doesn't count as part of a frame.
        if (times_) {
            times_->frameStarted();
        }
        director.startFrame();
        events_.clear();
        backend_.pollInput(events_);
        for (const InputEvent& event : events_) {
            handle(event);
        }
        if (options.onFrame && !quit_) {
            // Multiplying rather than adding keeps the clock free of drift.
            options.onFrame(static_cast<double>(frame_) * director.getAnimationInterval(), *this);
        }
        // Announced before the Director finishes the frame, and once only. With maxFrames 3 this
        // happens when frame_ is 2; a Quit from the input or the hook makes the current frame the
        // last.
        if (!lastFrameBegun_ &&
            (quit_ || (options.maxFrames != 0 && frame_ + 1 >= options.maxFrames))) {
            lastFrameBegun_ = true;
            backend_.lastFrameBegins();
        }
        director.finishFrame();
        if (times_) {
            times_->frameEnded();
        }
        ++frame_;
        return true;
    }

    void writeFrameTimes() const {
        if (times_) {
            times_->write();
        }
    }

  private:
    void handle(const InputEvent& event) {
        Director& director = Director::getInstance();
        switch (event.kind) {
            case InputEvent::Kind::TouchBegan:
                director.handleTouch(TouchPhase::Began, event.framePosition);
                break;
            case InputEvent::Kind::TouchMoved:
                director.handleTouch(TouchPhase::Moved, event.framePosition);
                break;
            case InputEvent::Kind::TouchEnded:
                director.handleTouch(TouchPhase::Ended, event.framePosition);
                break;
            case InputEvent::Kind::TouchCancelled:
                director.handleTouch(TouchPhase::Cancelled, event.framePosition);
                break;
            case InputEvent::Kind::Key:
                director.handleKey(event.key);
                break;
            case InputEvent::Kind::Background:
                application_.applicationDidEnterBackground();
                break;
            case InputEvent::Kind::Foreground:
                application_.applicationWillEnterForeground();
                break;
            case InputEvent::Kind::Quit:
                // Events after this one in the same batch are still handled, but the hook is not
                // called if the Quit came from the platform.
                quit_ = true;
                break;
        }
    }

    Application& application_;
    Backend& backend_;
    std::vector<InputEvent> events_;
    std::uint64_t frame_ = 0;
    bool quit_ = false;
    bool lastFrameBegun_ = false;
    // Null when recording is off, hence the checks at each use.
    std::unique_ptr<FrameTimes> times_ = FrameTimes::fromEnvironment();
};

}  // namespace

int run(Application& application, Backend& backend, const RunOptions& options) {
    // Its destructor writes the frame times and resets the Director on both ways out, a failed
    // launch included.
    SteppedRun run(application, backend, options);
    if (!run.launch()) {
        return 1;
    }
    while (run.step()) {
    }
    return 0;
}

// Defined here so that the header needs no knowledge of Loop, which is local to this source.
struct SteppedRun::State {
    State(Application& application, Backend& backend) : loop(application, backend) {}
    Loop loop;
};

SteppedRun::SteppedRun(Application& application, Backend& backend, RunOptions options)
    : state_(std::make_unique<State>(application, backend)), options_(std::move(options)) {}

SteppedRun::~SteppedRun() {
    state_->loop.writeFrameTimes();
    // Scenes and pictures go while the back end that made their textures lives.
    Director::getInstance().reset();
}

bool SteppedRun::launch() {
    return state_->loop.launch();
}

bool SteppedRun::step() {
    if (state_->loop.frame(options_)) {
        return true;
    }
    // A screenshot asked for in the last frames is still being written; its
    // callback must hear of it before the program goes.
    Director::getInstance().waitForPictures();
    return false;
}

}  // namespace lumi
