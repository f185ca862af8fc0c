#pragma once

#include "ui/Navigation.h"

namespace lumidrift {

// The game's real screens behind the navigation interface, each shown through
// the 0.5 s fade. The menus' side lives in MenuScreens.cpp, the play
// screen's in PlayScreens.cpp.
class ScreenNavigator : public Navigation {
  public:
    void openMainMenu() override;
    void openCategories() override;
    void openLevels(Category*) override;
    void openLevel(Category*, Level*) override;
};

}  // namespace lumidrift
