#pragma once

#include "platform/base/Installed.h"

namespace lumidrift {

struct Category;
struct Level;

// How one screen opens another without knowing it. The play screen and the
// menus only ever talk to this interface, so neither includes the other; the
// program installs the real screens at start-up and tests may install a
// recording stand-in. Every method replaces the running scene through the
// game's 0.5 s fade.
class Navigation {
  public:
    virtual ~Navigation() = default;

    virtual void openMainMenu() = 0;
    virtual void openCategories() = 0;
    // The records belong to the catalogue, which outlives every screen.
    virtual void openLevels(Category* category) = 0;
    virtual void openLevel(Category* category, Level* level) = 0;

    // The installed navigation. Using it while none is installed is a
    // programming error and aborts.
    static Navigation& get();

    // Installs a navigation for as long as it lives.
    class Installation {
      public:
        explicit Installation(Navigation& navigation);

      private:
        lumi::Installed<Navigation> installed_;
    };
};

}  // namespace lumidrift
