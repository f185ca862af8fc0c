// The title screen built from any MainScene.csb: a file the screen cannot use
// stops it with a SceneFileError, and neither that nor a file it can use
// leaks, crashes or hangs while the screen runs a few frames.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "menus/HelloWorld.h"
#include "platform/base/Ref.h"
#include "platform/director/Director.h"
#include "platform/nodes/Scene.h"
#include "platform/plugins/Plugins.h"
#include "platform/plugins/testing/FakePluginSet.h"
#include "platform/scenefile/SceneFileError.h"
#include "platform/services/DataDir.h"
#include "platform/services/SettingsStore.h"
#include "testing/TempFolder.h"

namespace {

// The screen finds its scene file in a folder of its own for the whole run,
// with the settings store and the plug-ins the program gives it. The store
// keeps its file in the same folder: after the first input has written the
// first-launch defaults and the day's bonus, later inputs write nothing.
class Resources {
  public:
    Resources() {
        lumi::Director& director = lumi::Director::getInstance();
        director.fileUtils().setSearchRoot(folder_.path().string());
        director.fileUtils().addSearchPath("res");
    }
    ~Resources() { lumi::Director::getInstance().reset(); }

    void writeSceneFile(const std::uint8_t* data, std::size_t size) const {
        writeFile(folder_.path() / "res/MainScene.csb",
                  std::string(reinterpret_cast<const char*>(data), size));
    }

  private:
    lumi::Director director_;
    lumi::Director::Installation directorInstalled_{director_};
    // In the run folder, where scripts/fuzz.sh clears what a crash left.
    TempFolder folder_{std::filesystem::current_path()};
    lumi::SettingsStore settings_{lumi::DataDir(folder_.path() / "data")};
    lumi::FakePluginSet plugins_;
    lumi::SettingsStore::Installation settingsInstalled_{settings_};
    lumi::Plugins::Installation pluginsInstalled_{plugins_.all()};
};

void runFrames(lumi::Scene* scene) {
    lumi::Director& director = lumi::Director::getInstance();
    if (director.getRunningScene() == nullptr) {
        director.runWithScene(scene);
    } else {
        director.replaceScene(scene);
    }
    for (int frame = 0; frame < 3; ++frame) {
        director.runFrame();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Resources resources;
    resources.writeSceneFile(data, size);
    try {
        runFrames(lumidrift::HelloWorld::createScene());
    } catch (const lumi::SceneFileError&) {
    }
    lumi::AutoreleasePool::instance().drain();
    return 0;
}
