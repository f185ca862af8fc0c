#pragma once

namespace lumi {

// The game's lifecycle object. The run loop calls initGLContextAttrs before
// anything else, applicationDidFinishLaunching once, and the other two when
// the platform sends the app to the background and brings it back.
class Application {
  public:
    virtual ~Application() = default;

    // False ends the run before the first frame.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    virtual void initGLContextAttrs() {}
};

}  // namespace lumi
