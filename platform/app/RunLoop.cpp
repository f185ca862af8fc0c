#include "platform/app/RunLoop.h"

#include <vector>

#include "platform/app/Application.h"
#include "platform/director/Director.h"

namespace lumi {

namespace {

class Loop : public RunControl {
  public:
    Loop(Application& application, Backend& backend)
        : application_(application), backend_(backend) {}

    void inject(const InputEvent& event) override { handle(event); }

    int run(const RunOptions& options) {
        Director& director = Director::getInstance();
        director.setBackend(&backend_);
        application_.initGLContextAttrs();
        if (!application_.applicationDidFinishLaunching()) {
            return 1;
        }
        std::vector<InputEvent> events;
        for (std::uint64_t frame = 0; !quit_; ++frame) {
            if (options.maxFrames != 0 && frame >= options.maxFrames) {
                break;
            }
            // The wait sits between frames: the last frame ends the run at once.
            if (frame > 0) {
                backend_.waitForNextFrame(director.getAnimationInterval());
            }
            director.startFrame();
            events.clear();
            backend_.pollInput(events);
            for (const InputEvent& event : events) {
                handle(event);
            }
            if (options.onFrame && !quit_) {
                // Multiplying rather than adding keeps the clock free of drift.
                options.onFrame(static_cast<double>(frame) * director.getAnimationInterval(),
                                *this);
            }
            director.finishFrame();
        }
        return 0;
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
                quit_ = true;
                break;
        }
    }

    Application& application_;
    Backend& backend_;
    bool quit_ = false;
};

}  // namespace

int run(Application& application, Backend& backend, const RunOptions& options) {
    Loop loop(application, backend);
    int result = loop.run(options);
    // Scenes and pictures go while the back end that made their textures lives.
    Director::getInstance().reset();
    return result;
}

}  // namespace lumi
