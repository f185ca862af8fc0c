/*
 * Drives the engine for tests through a stage on a headless back end. The back end is a
 * ChangingFrame, which answers frameSize() itself and forwards its other overrides to the real
 * one, so the frame can change under a running stage. Spans given in seconds are turned into whole
 * frames with the director's animation interval. Scenes and nodes are looked up through the
 * director, which is shared by the whole process.
 */
#include "tests/harness/HeadlessGame.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/director/Director.h"
#include "platform/nodes/Scene.h"

namespace lumidrift::testing {

// The headless back end with a frame the test sets, drawing into the surface
// of the first one.
class ChangingFrame final : public lumi::HeadlessBackend {
  public:
    explicit ChangingFrame(std::unique_ptr<lumi::HeadlessBackend> surface)
        : surface_(std::move(surface)), frame_(surface_->frameSize()) {}

    void setFrame(lumi::Size frame) { frame_ = frame; }
    lumi::Size frameSize() const override { return frame_; }
    lumi::Renderer& renderer() override { return surface_->renderer(); }
    lumi::AudioDevice& audio() override { return surface_->audio(); }
    const lumi::SoundRecorder& sounds() const override { return surface_->sounds(); }
    lumi::RecordedSystem& system() override { return surface_->system(); }
    void pollInput(std::vector<lumi::InputEvent>& events) override { surface_->pollInput(events); }
    void waitForNextFrame(double seconds) override { surface_->waitForNextFrame(seconds); }
    lumi::CaptureTiming captureTiming() const override { return surface_->captureTiming(); }

  private:
    std::unique_ptr<lumi::HeadlessBackend> surface_;
    lumi::Size frame_;
};

namespace {

std::unique_ptr<lumi::HeadlessBackend> changingBackend(lumi::Size frame) {
    lumi::BackendOptions options;
    options.frame = frame;
    return std::make_unique<ChangingFrame>(lumi::createHeadlessBackend(options));
}

}  // namespace

HeadlessGame::HeadlessGame(lumi::Size frame)
    : backend_(changingBackend(frame)),
      changingFrame_(static_cast<ChangingFrame*>(backend_.get())),
      stage_(*backend_, resourceRoot(), {&socialLogin, &share, &storeReview, &analytics, &ads}) {}

std::string HeadlessGame::resourceRoot() {
    return LUMIDRIFT_TEST_RESOURCE_ROOT;
}

// Members are destroyed in reverse order of declaration: the stage first, then the back end, then
// the fakes it points to.
HeadlessGame::~HeadlessGame() = default;

void HeadlessGame::runScene(lumi::Scene* scene) {
    stage_.runScene(scene);
}

void HeadlessGame::changeFrame(lumi::Size frame) {
    changingFrame_->setFrame(frame);
}

void HeadlessGame::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        stage_.frame();
    }
}

void HeadlessGame::stepSeconds(double seconds) {
    double interval = lumi::Director::getInstance().getAnimationInterval();
    // Rounds to the nearest frame: at 1/60 s, 0.5 s is 30 frames, and less than half an interval
    // runs none.
    step(static_cast<int>(std::lround(seconds / interval)));
}

void HeadlessGame::tap(lumi::Vec2 framePixels) {
    stage_.touchFrame(lumi::TouchPhase::Began, framePixels);
    stage_.touchFrame(lumi::TouchPhase::Ended, framePixels);
}

void HeadlessGame::drag(lumi::Vec2 from, lumi::Vec2 to, double seconds) {
    double interval = lumi::Director::getInstance().getAnimationInterval();
    // At least one move, since the loop divides by this count and even a drag of 0 s has to arrive
    // at its end.
    int frames = std::max(1, static_cast<int>(std::lround(seconds / interval)));
    stage_.touchFrame(lumi::TouchPhase::Began, from);
    // Counting from 1 puts the first move past the press and the last exactly on the target. With
    // 4 frames the progress is 0.25, 0.5, 0.75 and 1.
    for (int i = 1; i <= frames; ++i) {
        float progress = static_cast<float>(i) / static_cast<float>(frames);
        stage_.touchFrame(lumi::TouchPhase::Moved, from + (to - from) * progress);
    }
    stage_.touchFrame(lumi::TouchPhase::Ended, to);
}

lumi::Scene* HeadlessGame::runningScene() const {
    return lumi::Director::getInstance().getRunningScene();
}

lumi::Node* HeadlessGame::find(const std::vector<std::string>& path) const {
    // An empty path gives the running scene itself; a name that is not found gives null for the
    // whole path.
    lumi::Node* node = runningScene();
    for (const std::string& name : path) {
        if (node == nullptr) {
            return nullptr;
        }
        if (name.empty()) {
            // With no child or several, the empty name finds nothing rather than picking one.
            node = node->getChildren().size() == 1 ? node->getChildren().front() : nullptr;
        } else {
            node = node->getChildByName(name);
        }
    }
    return node;
}

bool HeadlessGame::screenshot(const std::string& path) {
    // Shared, since a capture that waits for a stopped frame loop calls back
    // after this returns.
    auto written = std::make_shared<bool>(false);
    // The request must come before the step that draws the picture, and the result is read only
    // after the wait. It stays false if the callback has not run by then.
    lumi::Director::getInstance().captureScreen(
        [written](bool succeeded, const std::string&) { *written = succeeded; }, path,
        lumi::Director::CaptureArea::WholeFrame);
    step();
    // The file is written while the next frame starts; it need not start.
    lumi::Director::getInstance().waitForPictures();
    return *written;
}

std::vector<std::string> HeadlessGame::soundNames() const {
    std::vector<std::string> names;
    for (const lumi::PlayedSound& sound : sounds()) {
        std::string path = sound.path;
        std::size_t res = path.rfind("/res/");
        // Keeps what follows the last "/res/", whose length is 5: "/build/res/audio/tap.mp3"
        // becomes "audio/tap.mp3". Other paths stay whole.
        names.push_back(res == std::string::npos ? path : path.substr(res + 5));
    }
    return names;
}

double HeadlessGame::gameSeconds() const {
    // Uses the current interval for all frames so far, so a changed interval would also rescale
    // the time already played.
    return static_cast<double>(backend_->frameNumber()) *
           lumi::Director::getInstance().getAnimationInterval();
}

}  // namespace lumidrift::testing
