/*
 * Decides one input at a time from what the running screen shows. next() first settles any stay in
 * the background, then may follow a planned solution, and otherwise rolls among swipes, drags,
 * taps, keys and leaving. The plan, the background flag and the cache of solutions last from call
 * to call. Choices come from the shared dice, so the order of the draws decides what a seed plays.
 * Points leave here in frame pixels, rounded to what a log can hold.
 */
#include "tools/monkey/MonkeyInput.h"

#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "data/Level.h"
#include "engine/LevelSolver.h"
#include "platform/director/Director.h"
#include "play/PlayScene.h"
#include "tools/monkey/SceneQueries.h"

namespace lumidrift::monkey {
namespace {

// Every key the README gives a meaning, and one it gives none.
constexpr std::array<std::string_view, 19> kKeys{
    "up", "down", "left", "right",  "w",     "a",      "s",         "d", "z", "u",
    "r",  "q",    "m",    "return", "space", "escape", "backspace", "x", "1"};

ScriptEvent event(ScriptEvent::Kind kind, double time) {
    ScriptEvent made;
    made.kind = kind;
    made.time = time;
    return made;
}

// Script points are written with two decimals; rounding here keeps a
// replayed log exactly what was played.
lumi::Vec2 rounded(lumi::Vec2 point) {
    // 12.346 becomes 1234.6, then 1235, then 12.35.
    auto round = [](float v) { return static_cast<float>(std::lround(v * 100.0f)) / 100.0f; };
    return {round(point.x), round(point.y)};
}

}  // namespace

ScriptEvent MonkeyInput::next(double time) {
    // Comes before any draw: the event after a Background is its Foreground.
    if (inBackground_) {
        inBackground_ = false;
        return event(ScriptEvent::Kind::Foreground, time);
    }
    planWin();
    // An empty plan costs no draw. With a plan, about 15 in 100 inputs still fall through to the
    // random ones below.
    if (!plan_.empty() && dice_.chance(0.85)) {
        return followPlan(time);
    }
    // Out of 100: 30 swipes, 10 free drags, 25 button taps, 10 taps anywhere, 23 keys and 2 trips
    // to the background.
    int roll = dice_.below(100);
    if (roll < 30) {
        return swipe(time);
    }
    if (roll < 40) {
        return anyDrag(time);
    }
    if (roll < 65) {
        return tapButton(time);
    }
    if (roll < 75) {
        return tapAnywhere(time);
    }
    if (roll < 98) {
        return key(time);
    }
    return goAway(time);
}

// The rules at rest with an empty trail: the level has just begun.
void MonkeyInput::planWin() {
    const PlayScene* screen = playScreen();
    // The chance stands last, so it is drawn only on a level that is ready, and again at each
    // input until a plan is made or the dot has moved.
    if (!plan_.empty() || screen == nullptr || screen->engine() == nullptr ||
        !screen->engine()->trail().empty() || screen->engine()->isMoving() || !dice_.chance(0.3)) {
        return;
    }
    const Level& level = *screen->level();
    auto known = solutions_.find(level.map);
    // Solving is the costly step, so the result is kept under the map's text.
    if (known == solutions_.end()) {
        Board board = Board::fromMap(level.map, level.rows, level.columns);
        known = solutions_.emplace(level.map, solveLevel(board).solution).first;
    }
    // A copy, since followPlan takes steps off the plan while the cached solution must stay whole.
    plan_.assign(known->second.begin(), known->second.end());
}

// The next swipe of the plan as its arrow key, once the dot is at rest: a
// key while it moves would be refused and the plan lost.
ScriptEvent MonkeyInput::followPlan(double time) {
    const PlayScene* screen = playScreen();
    // The level was left with steps still to go; they mean nothing elsewhere, so the plan is
    // dropped.
    if (screen == nullptr || screen->engine() == nullptr) {
        plan_.clear();
        return key(time);
    }
    // Indexed by the value of a Direction, so the order must match that enum's.
    static constexpr std::array<std::string_view, 4> kArrows{"up", "down", "left", "right"};
    ScriptEvent press = event(ScriptEvent::Kind::Key, time);
    press.argument = std::string(kArrows[static_cast<std::size_t>(plan_.front())]);
    // When the engine is not ready the key is still pressed, but its step stays in front to be
    // pressed again.
    if (!screen->engine()->isMoving() && screen->engine()->readyForSwipe()) {
        plan_.pop_front();
    }
    return press;
}

// Six in ten pauses last up to 0.6 s, three in ten from 0.6 to 2 s, and one in ten from 2 to 6 s.
double MonkeyInput::pause() {
    int roll = dice_.below(10);
    if (roll < 6) {
        return dice_.between(0, 0.6);
    }
    return roll < 9 ? dice_.between(0.6, 2) : dice_.between(2, 6);
}

ScriptEvent MonkeyInput::swipe(double time) {
    const PlayScene* screen = playScreen();
    // With a threshold of zero there is no length to scale, so any drag will do.
    if (screen == nullptr || screen->swipeInput().threshold() == 0) {
        return anyDrag(time);
    }
    const SwipeInput& swipe = screen->swipeInput();
    lumi::Director& director = lumi::Director::getInstance();
    float width = director.getVisibleSize().width;
    // Braces fix the order of evaluation: x is drawn before y, whatever the compiler.
    lumi::Vec2 from{static_cast<float>(dice_.between(0, width)),
                    static_cast<float>(dice_.between(swipe.bandBottom(), swipe.bandTop()))};
    static constexpr std::array<lumi::Vec2, 4> kWays{{{0, 1}, {0, -1}, {-1, 0}, {1, 0}}};
    // Half to four times the threshold, so some swipes fall short: a threshold of 40 gives 20 to
    // 160.
    float length = swipe.threshold() * static_cast<float>(dice_.between(0.5, 4));
    lumi::Vec2 to = from + kWays[static_cast<std::size_t>(dice_.below(4))] * length;
    ScriptEvent drag = event(ScriptEvent::Kind::Drag, time);
    // The band and the threshold are in design units, while script points are in frame pixels.
    drag.from = rounded(director.view().designToFrame(from));
    drag.to = rounded(director.view().designToFrame(to));
    drag.duration = dice_.chance(0.7) ? dice_.between(0, 0.15) : dice_.between(0.15, 1.2);
    return drag;
}

ScriptEvent MonkeyInput::anyDrag(double time) {
    ScriptEvent drag = event(ScriptEvent::Kind::Drag, time);
    drag.from = anywhere();
    drag.to = anywhere();
    drag.duration = dice_.between(0, 1);
    return drag;
}

ScriptEvent MonkeyInput::tapButton(double time) {
    // Empty during a transition or when no enabled button is shown.
    std::vector<lumi::Vec2> centres = buttonCentres();
    if (centres.empty()) {
        return tapAnywhere(time);
    }
    ScriptEvent tap = event(ScriptEvent::Kind::Tap, time);
    tap.from =
        rounded(centres[static_cast<std::size_t>(dice_.below(static_cast<int>(centres.size())))]);
    return tap;
}

ScriptEvent MonkeyInput::tapAnywhere(double time) {
    ScriptEvent tap = event(ScriptEvent::Kind::Tap, time);
    tap.from = anywhere();
    return tap;
}

ScriptEvent MonkeyInput::key(double time) {
    ScriptEvent press = event(ScriptEvent::Kind::Key, time);
    press.argument = std::string(kKeys[static_cast<std::size_t>(dice_.below(kKeys.size()))]);
    return press;
}

ScriptEvent MonkeyInput::goAway(double time) {
    // Makes the next call to next() bring the game back.
    inBackground_ = true;
    return event(ScriptEvent::Kind::Background, time);
}

// Drawn in frame pixels from the start, so unlike a swipe it needs no conversion.
lumi::Vec2 MonkeyInput::anywhere() {
    return rounded({static_cast<float>(dice_.between(0, frame_.width)),
                    static_cast<float>(dice_.between(0, frame_.height))});
}

}  // namespace lumidrift::monkey
