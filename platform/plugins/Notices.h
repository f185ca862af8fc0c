#pragma once

#include <functional>
#include <string>

#include "platform/base/Installed.h"

namespace lumi {

// Short lines for the player about what a platform service did, or could not
// do, after the player asked for it: a share saved, a link copied, an ad not
// ready. The plug-ins and the screens post them here; the program installs
// what shows them in the game's own scene. Every notice also goes to the
// debug log, so one posted with nothing installed is not lost.
class Notices {
  public:
    using Shower = std::function<void(const std::string& text)>;

    static void post(const std::string& text);

    // Shows the notices posted while it lives.
    class Installation {
      public:
        explicit Installation(Shower shower);

      private:
        Shower shower_;
        Installed<Shower> installed_;
    };
};

}  // namespace lumi
