#pragma once

#include "menus/LocalDate.h"
#include "ui/Navigation.h"

namespace lumidrift {

// The game's real screens behind the navigation interface, each shown through
// the 0.5 s fade. The menus' side lives in MenuScreens.cpp, the play
// screen's in PlayScreens.cpp.
class ScreenNavigator : public Navigation {
  public:
    // The title opened again sees the day the first one saw: the device
    // clock's, or the one a test or a player chose.
    explicit ScreenNavigator(const LocalClock& clock = LocalClock::system()) : clock_(clock) {}

    void openMainMenu() override;
    void openCategories() override;
    void openLevels(Category*) override;
    void openLevel(Category*, Level*) override;

  private:
    const LocalClock& clock_;
};

}  // namespace lumidrift
