#pragma once

#include <string>
#include <vector>

#include "platform/base/Geometry.h"

namespace lumi {
class Sprite;
}

namespace lumidrift {
class PlayScene;
}

namespace lumidrift::monkey {

// What the driver reads of the running screen. Between transitions only:
// while one runs, no input reaches any screen.

// The play screen, if it is the running screen.
const PlayScene* playScreen();
// Its dot, once the intro has put it on the board.
const lumi::Sprite* dotOf(const PlayScene& screen);
// What the player sees: "title", "categories", "levels", "play" or, while a
// screen fades into the next, "transition".
std::string screenName();
// The popups and the simulated ad shown on the running screen, bottom first,
// each by the first words it shows.
std::vector<std::string> openPopups();
// The centres, in frame pixels, of every button shown on the running screen,
// those of the popups and the ad included.
std::vector<lumi::Vec2> buttonCentres();

}  // namespace lumidrift::monkey
