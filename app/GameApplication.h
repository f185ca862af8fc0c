#pragma once

#include <optional>

#include "app/ScreenNavigator.h"
#include "menus/LocalDate.h"
#include "platform/app/Application.h"

namespace lumidrift {

// The app's lifecycle: launch brings up the plug-ins and the view and shows the
// title screen; background and foreground pause and resume the frame loop.
// It holds no game state: that lives in the scenes and the settings store.
// While launched it is the screens' navigation.
class GameApplication : public lumi::Application {
  public:
    // The day the title screen's daily bonus sees; none: the device clock's.
    explicit GameApplication(std::optional<LocalDate> today = std::nullopt);
    ~GameApplication() override;
    GameApplication(const GameApplication&) = delete;
    GameApplication& operator=(const GameApplication&) = delete;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void initGLContextAttrs() override;

    // The view and engine settings of launch, for tests that build screens
    // without launching: the frame size the device checks see, clear colour,
    // design fit, frame interval, search path.
    static void configureDirector();

    // Set once the player asked to leave the game (Esc on the categories);
    // the program's loop then ends the run.
    bool quitRequested() const { return quitRequested_; }

  private:
    std::optional<FixedClock> fixedToday_;
    ScreenNavigator navigator_;
    bool quitRequested_ = false;
};

}  // namespace lumidrift
