#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "app/script/Script.h"
#include "board/CellIndex.h"
#include "platform/base/Geometry.h"
#include "tools/monkey/Dice.h"

namespace lumidrift::monkey {

// The next thing a restless player does on the running screen, as a script
// event at the given time: drags in and out of the swipe band, short and
// long, quick and slow; taps on the buttons shown (popups and the ad
// included) and anywhere else; the README's keys; going to the background.
// Now and then, on a level just begun, it plays the level's solution with
// the arrow keys, among its other inputs, so that levels are won too.
// The game is put back in the foreground by a later event, which
// `foregroundDue` reports.
class MonkeyInput {
  public:
    MonkeyInput(Dice& dice, lumi::Size frame) : dice_(dice), frame_(frame) {}

    ScriptEvent next(double time);
    // How long to wait after an event before the next one: mostly within
    // the animations it set off, sometimes after they have ended.
    double pause();
    bool inBackground() const { return inBackground_; }

  private:
    ScriptEvent followPlan(double time);
    void planWin();
    ScriptEvent swipe(double time);
    ScriptEvent anyDrag(double time);
    ScriptEvent tapButton(double time);
    ScriptEvent tapAnywhere(double time);
    ScriptEvent key(double time);
    ScriptEvent goAway(double time);
    lumi::Vec2 anywhere();

    Dice& dice_;
    lumi::Size frame_;
    bool inBackground_ = false;
    std::deque<Direction> plan_;
    // Solutions by map, so that a level is solved once a run.
    std::map<std::string, std::vector<Direction>> solutions_;
};

}  // namespace lumidrift::monkey
