#pragma once

#include <memory>
#include <optional>

#include "app/cli/ProgramOptions.h"
#include "platform/app/Application.h"

namespace lumi {
class Scene;
}

namespace lumidrift {

// The app's lifecycle: launch brings up the plug-ins and the view and shows the
// title screen; background and foreground pause and resume the frame loop.
// It holds no game state: that lives in the scenes and the settings store.
class GameApplication : public lumi::Application {
  public:
    // With a start level, launch opens that level's play screen instead of
    // the title screen, and leaves the settings as they are.
    explicit GameApplication(std::optional<LevelChoice> startLevel = std::nullopt);
    ~GameApplication() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void initGLContextAttrs() override;

    // The view and engine settings of launch, for tests that build screens
    // without launching: clear colour, design fit, frame interval, search path.
    static void configureDirector();

  private:
    lumi::Scene* firstScene();

    std::optional<LevelChoice> startLevel_;
    // The start level's screen keeps plain pointers into it, so it lives as
    // long as the app.
    std::unique_ptr<AllLevel> catalogue_;
};

}  // namespace lumidrift
