#pragma once

#include <functional>
#include <string>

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
    // Replaces the shower; an empty one uninstalls it.
    static void install(Shower shower);
};

}  // namespace lumi
