#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/script/Script.h"
#include "platform/app/RunLoop.h"

namespace lumidrift {

// Plays a script's events into the run loop on the game clock. Input takes
// the path real input takes; screenshots and dumps are written as the events
// come due. Failures are reported on stderr and remembered for the exit code.
class ScriptRunner {
  public:
    // With stopAfterLastEvent the run ends once the last event has had its
    // effect (a screenshot needs the frame after it to be written).
    ScriptRunner(std::vector<ScriptEvent> events, bool stopAfterLastEvent);

    void onFrame(double gameSeconds, lumi::RunControl& control);
    // One more event after those it has, for a driver that decides its next
    // input as the game goes; its time must not be earlier than theirs.
    void add(ScriptEvent event) { events_.push_back(std::move(event)); }
    // Reports the screenshots that no drawn frame came to take, as when the
    // game was left in the background; call it once the run has ended.
    void endOfRun();
    bool failed() const { return failed_; }

  private:
    void start(const ScriptEvent& event, lumi::RunControl& control);
    void continueTouches(double gameSeconds, lumi::RunControl& control);
    void endTouchInProgress(double gameSeconds, lumi::RunControl& control);
    void writeDump(const std::string& path);
    void requestScreenshot(const std::string& path);
    void fail(const std::string& message);

    std::vector<ScriptEvent> events_;
    std::size_t next_ = 0;
    bool stopAfterLastEvent_;
    std::optional<lumi::Vec2> tapToRelease_;
    std::optional<ScriptEvent> drag_;
    std::vector<std::string> screenshotsPending_;
    int framesAfterLastEvent_ = 0;
    bool failed_ = false;
};

}  // namespace lumidrift
