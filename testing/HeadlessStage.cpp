#include "testing/HeadlessStage.h"

#include "app/GameApplication.h"
#include "app/services/GameServices.h"
#include "platform/director/Director.h"
#include "platform/services/DataDir.h"

namespace lumidrift {

HeadlessStage::HeadlessStage(lumi::Backend& backend, const std::string& resourceRoot,
                             const lumi::Plugins::Set& plugins)
    : backend_(backend),
      settings_(std::make_unique<lumi::SettingsStore>(lumi::DataDir(dataFolder_.path()))),
      settingsInstalled_(*settings_),
      pluginsInstalled_(plugins) {
    lumi::Director& director = lumi::Director::getInstance();
    director.setBackend(&backend_);
    director.fileUtils().setSearchRoot(resourceRoot);
    GameApplication::configureDirector();
    GameServices::watchSaves(*settings_);
    // The device's shared storage ("/sdcard/...") is mapped into the stage's
    // own folder, as the program maps it into its data folder: a run as root
    // must not write at the root of the file system.
    GameServices::mapSharedStorageInto(lumi::DataDir(dataFolder_.path()));
}

HeadlessStage::~HeadlessStage() {
    // Scenes, textures and listeners go before the back end they were made on.
    lumi::Director::getInstance().reset();
}

void HeadlessStage::runScene(lumi::Scene* scene) {
    lumi::Director::getInstance().runWithScene(scene);
}

void HeadlessStage::frame() {
    lumi::Director::getInstance().runFrame();
    backend_.waitForNextFrame(lumi::Director::getInstance().getAnimationInterval());
}

void HeadlessStage::touchFrame(lumi::TouchPhase phase, lumi::Vec2 framePixels) {
    lumi::Director& director = lumi::Director::getInstance();
    director.startFrame();
    director.handleTouch(phase, framePixels);
    endFrame();
}

void HeadlessStage::keyFrame(const std::string& key) {
    lumi::Director& director = lumi::Director::getInstance();
    director.startFrame();
    director.handleKey(key);
    endFrame();
}

void HeadlessStage::endFrame() {
    lumi::Director& director = lumi::Director::getInstance();
    director.finishFrame();
    backend_.waitForNextFrame(director.getAnimationInterval());
}

}  // namespace lumidrift
