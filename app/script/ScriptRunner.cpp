#include "app/script/ScriptRunner.h"

#include <algorithm>
#include <cstdio>

#include "app/cli/QuotedText.h"
#include "platform/director/Director.h"
#include "platform/nodes/Scene.h"
#include "platform/scenefile/SceneDump.h"
#include "platform/services/OutputFile.h"

namespace lumidrift {
namespace {

// Script times are decimal seconds; frame times are multiples of 1/60. A small
// tolerance keeps "0.5" from slipping to the frame after 30/60.
constexpr double timeTolerance = 1e-6;

bool isDue(double eventTime, double gameSeconds) {
    return gameSeconds + timeTolerance >= eventTime;
}

lumi::Vec2 pointAlong(const ScriptEvent& drag, double gameSeconds) {
    double progress = drag.duration <= 0 ? 1 : (gameSeconds - drag.time) / drag.duration;
    progress = std::min(1.0, std::max(0.0, progress));
    return drag.from + (drag.to - drag.from) * static_cast<float>(progress);
}

}  // namespace

ScriptRunner::ScriptRunner(std::vector<ScriptEvent> events, bool stopAfterLastEvent)
    : events_(std::move(events)), stopAfterLastEvent_(stopAfterLastEvent) {}

void ScriptRunner::onFrame(double gameSeconds, lumi::RunControl& control) {
    continueTouches(gameSeconds, control);
    while (next_ < events_.size() && isDue(events_[next_].time, gameSeconds)) {
        start(events_[next_++], control);
    }
    bool finished = next_ == events_.size() && !tapToRelease_ && !drag_;
    // Quitting in the next frame's hook still lets that frame run, so the
    // last event has a whole frame to take effect. A screenshot is taken in
    // the frame that asks for it, unless the game is in the background: then
    // no frame is drawn and waiting for one would never end.
    if (stopAfterLastEvent_ && finished && ++framesAfterLastEvent_ > 1) {
        control.quit();
    }
}

void ScriptRunner::endOfRun() {
    for (const std::string& path : screenshotsPending_) {
        fail("the screenshot " + quotedForMessage(path, 200) +
             " was not taken: no frame was drawn after it");
    }
    screenshotsPending_.clear();
}

void ScriptRunner::continueTouches(double gameSeconds, lumi::RunControl& control) {
    if (drag_) {
        control.touchMoved(pointAlong(*drag_, gameSeconds));
        if (!isDue(drag_->time + drag_->duration, gameSeconds)) {
            return;
        }
    }
    // A tap lifts in the frame after its press; a drag where it has arrived.
    endTouchInProgress(gameSeconds, control);
}

// There is one finger: a touch that starts while another is down lifts that
// one first, where it is.
void ScriptRunner::endTouchInProgress(double gameSeconds, lumi::RunControl& control) {
    if (tapToRelease_) {
        control.touchEnded(*tapToRelease_);
        tapToRelease_.reset();
    }
    if (drag_) {
        control.touchEnded(pointAlong(*drag_, gameSeconds));
        drag_.reset();
    }
}

void ScriptRunner::start(const ScriptEvent& event, lumi::RunControl& control) {
    using Kind = ScriptEvent::Kind;
    switch (event.kind) {
        case Kind::Tap:
            endTouchInProgress(event.time, control);
            control.touchBegan(event.from);
            tapToRelease_ = event.from;
            break;
        case Kind::Drag:
            endTouchInProgress(event.time, control);
            control.touchBegan(event.from);
            drag_ = event;
            break;
        case Kind::Key:
            control.key(event.argument);
            break;
        case Kind::Screenshot:
            requestScreenshot(event.argument);
            break;
        case Kind::Dump:
            writeDump(event.argument);
            break;
        case Kind::Background:
            control.inject({lumi::InputEvent::Kind::Background, {}, {}});
            break;
        case Kind::Foreground:
            control.inject({lumi::InputEvent::Kind::Foreground, {}, {}});
            break;
        case Kind::Quit:
            control.quit();
            break;
    }
}

void ScriptRunner::requestScreenshot(const std::string& path) {
    screenshotsPending_.push_back(path);
    lumi::Director::getInstance().captureScreen(
        [this](bool succeeded, const std::string& written) {
            auto pending =
                std::find(screenshotsPending_.begin(), screenshotsPending_.end(), written);
            if (pending != screenshotsPending_.end()) {
                screenshotsPending_.erase(pending);
            }
            if (!succeeded) {
                fail("could not write the screenshot " + quotedForMessage(written, 200) + ": " +
                     lumi::Director::getInstance().captureFailure());
            }
        },
        path, lumi::Director::CaptureArea::WholeFrame);
}

void ScriptRunner::writeDump(const std::string& path) {
    lumi::Scene* scene = lumi::Director::getInstance().getRunningScene();
    nlohmann::json tree = scene ? lumi::dumpSceneGraph(*scene) : nlohmann::json::object();
    // Like screenshots, dumps make the folders on their path and appear whole
    // or not at all.
    if (auto failure = lumi::writeOutputFile(path, tree.dump(2) + '\n')) {
        fail("could not write the dump " + quotedForMessage(path, 200) + ": " + failure->message());
    }
}

void ScriptRunner::fail(const std::string& message) {
    std::fprintf(stderr, "lumidrift: %s\n", message.c_str());
    failed_ = true;
}

}  // namespace lumidrift
