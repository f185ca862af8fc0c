#pragma once

#include "platform/app/Application.h"

namespace lumidrift {

// The app's lifecycle: launch brings up the plug-ins and the view and shows the
// title screen; background and foreground pause and resume the frame loop.
// It holds no game state: that lives in the scenes and the settings store.
class GameApplication : public lumi::Application {
  public:
    ~GameApplication() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void initGLContextAttrs() override;

    // The view and engine settings of launch, for tests that build screens
    // without launching: the frame size the device checks see, clear colour,
    // design fit, frame interval, search path.
    static void configureDirector();
};

}  // namespace lumidrift
