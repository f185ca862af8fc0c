#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backends/Backends.h"
#include "platform/base/Geometry.h"
#include "platform/input/EventDispatcher.h"
#include "platform/plugins/testing/FakeAds.h"
#include "platform/plugins/testing/FakePlugins.h"
#include "platform/services/SettingsStore.h"
#include "testing/HeadlessStage.h"

namespace lumi {
class Node;
class Scene;
}  // namespace lumi

namespace lumidrift::testing {

class ChangingFrame;

// The engine on the headless back end with the game's built resources, for
// tests that drive screens frame by frame on the virtual clock: load scene
// files, inject touches in frame pixels, step time, read nodes and sounds.
// Its stage installs these fake plug-ins and a settings store in a fresh
// folder of its own.
class HeadlessGame {
  public:
    explicit HeadlessGame(lumi::Size frame = {640, 1136});
    // The folder that holds the build's res/.
    static std::string resourceRoot();
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Configured as the app is at launch: design fit, clear colour, frame
    // interval and the "res" search path under the build's resources.
    void runScene(lumi::Scene* scene);

    // As a browser window resized or a phone turned: the engine takes the new
    // frame at the start of the next step. Pictures keep the first frame's
    // size.
    void changeFrame(lumi::Size frame);

    // Frames of 1/60 s, with no input.
    void step(int frames = 1);
    void stepSeconds(double seconds);
    // A press and a release in the next frame.
    void tap(lumi::Vec2 framePixels);
    // Press, move every frame for the given time, release.
    void drag(lumi::Vec2 from, lumi::Vec2 to, double seconds);

    lumi::Scene* runningScene() const;
    // The node at a path of names from the running scene, like
    // {"", "root", "button_menu"}: an empty name picks the only child.
    lumi::Node* find(const std::vector<std::string>& path) const;
    // Writes the frame that the next step draws.
    bool screenshot(const std::string& path);

    const std::vector<lumi::PlayedSound>& sounds() const { return backend_->recordedSounds(); }
    std::vector<std::string> soundNames() const;
    double gameSeconds() const;

    lumi::SettingsStore& settings() { return stage_.settings(); }
    lumi::FakeAds ads;
    lumi::FakeShare share;
    lumi::FakeStoreReview storeReview;
    lumi::FakeAnalytics analytics;
    lumi::FakeSocialLogin socialLogin;

  private:
    std::unique_ptr<lumi::HeadlessBackend> backend_;
    ChangingFrame* changingFrame_ = nullptr;  // backend_ itself
    HeadlessStage stage_;
};

}  // namespace lumidrift::testing
