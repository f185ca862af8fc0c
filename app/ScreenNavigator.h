#pragma once

#include "ui/Navigation.h"

namespace lumidrift {

// The game's real screens behind Navigation: each call replaces the running
// scene through a 0.5 s fade through black. The menus' side is in
// MenuScreens.cpp, the play screen's in PlayScreens.cpp.
class ScreenNavigator : public Navigation {
  public:
    void openMainMenu() override;
    void openCategories() override;
    void openLevels(Category*) override;
    void openLevel(Category*, Level*) override;
};

}  // namespace lumidrift
