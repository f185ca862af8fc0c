#pragma once

#include <memory>
#include <optional>

#include "app/ScreenNavigator.h"
#include "app/cli/ProgramOptions.h"
#include "menus/LocalDate.h"
#include "platform/app/Application.h"

namespace lumi {
class Scene;
}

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
    // Launch then opens that level's play screen instead of the title screen,
    // and leaves the settings as they are.
    void setStartLevel(LevelChoice level) { startLevel_ = level; }
    // Esc on the categories leaves the game on the desktop. A page is not
    // left that way: there it goes back to the title, as a browser game's
    // back key does, and the run goes on.
    enum class CategoriesEscape { QuitGame, BackToTitle };
    void setCategoriesEscape(CategoriesEscape escape) { categoriesEscape_ = escape; }
    GameApplication(const GameApplication&) = delete;
    GameApplication& operator=(const GameApplication&) = delete;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void initGLContextAttrs() override;

    // The view and engine settings of launch, for tests that build screens
    // without launching: the frame size the device checks see (kept up to
    // date when the frame changes), clear colour, design fit, frame interval,
    // search path.
    static void configureDirector();

    // Set once the player asked to leave the game (Esc on the categories);
    // the program's loop then ends the run.
    bool quitRequested() const { return quitRequested_; }

  private:
    lumi::Scene* firstScene();

    std::optional<FixedClock> fixedToday_;
    ScreenNavigator navigator_;
    // From launch on, and gone before the navigator.
    std::optional<Navigation::Installation> navigation_;
    bool quitRequested_ = false;
    CategoriesEscape categoriesEscape_ = CategoriesEscape::QuitGame;
    std::optional<LevelChoice> startLevel_;
    // The start level's screen keeps plain pointers into it, so it lives as
    // long as the app.
    std::unique_ptr<AllLevel> catalogue_;
};

}  // namespace lumidrift
