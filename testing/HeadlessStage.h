#pragma once

#include <memory>
#include <string>

#include "platform/device/Backend.h"
#include "platform/director/Director.h"
#include "platform/input/EventDispatcher.h"
#include "platform/plugins/Plugins.h"
#include "platform/services/SettingsStore.h"
#include "testing/TempFolder.h"

namespace lumi {
class Scene;
}  // namespace lumi

namespace lumidrift {

// The engine on a headless back end, set up as the program is at launch,
// for what drives screens frame by frame on the virtual clock: the tests and
// the level tool. The game's resources come from the given folder and its
// settings from a scratch folder of its own, removed with the stage; the
// given plug-ins stay installed while it lives. The back end and the plug-ins
// are the caller's and must outlive the stage.
class HeadlessStage {
  public:
    HeadlessStage(lumi::Backend& backend, const std::string& resourceRoot,
                  const lumi::Plugins::Set& plugins);
    ~HeadlessStage();
    HeadlessStage(const HeadlessStage&) = delete;
    HeadlessStage& operator=(const HeadlessStage&) = delete;

    void runScene(lumi::Scene* scene);
    // One frame of 1/60 s with no input.
    void frame();
    // One frame that begins with a touch, in frame pixels.
    void touchFrame(lumi::TouchPhase phase, lumi::Vec2 framePixels);
    // One frame that begins with a key, by the name the engine gives it.
    void keyFrame(const std::string& key);

    lumi::SettingsStore& settings() { return *settings_; }

  private:
    void endFrame();

    lumi::Backend& backend_;
    // The stage's own engine, installed while it lives.
    lumi::Director director_;
    lumi::Director::Installation directorInstalled_{director_};
    TempFolder dataFolder_;
    std::unique_ptr<lumi::SettingsStore> settings_;
    lumi::SettingsStore::Installation settingsInstalled_;
    lumi::Plugins::Installation pluginsInstalled_;
};

}  // namespace lumidrift
