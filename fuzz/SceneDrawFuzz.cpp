// A scene file that loads must also draw: pictures, texts and nodes of any
// size, scale or rotation it gives are drawn by the headless back end, with
// the game's own pictures and font, without a crash or a huge allocation.

#include <cstddef>
#include <cstdint>
#include <memory>

#include <nlohmann/json.hpp>

#include "backends/Backends.h"
#include "platform/base/Ref.h"
#include "platform/director/Director.h"
#include "platform/director/View.h"
#include "platform/nodes/Node.h"
#include "platform/nodes/Scene.h"
#include "platform/scenefile/LayoutPass.h"
#include "platform/scenefile/SceneLoader.h"

namespace {

// One back end for the whole run: pictures stay cached between inputs, as in
// the game.
class Stage {
  public:
    Stage() : backend_(lumi::createHeadlessBackend({{320, 568}})) {
        lumi::Director& director = lumi::Director::getInstance();
        director.setBackend(backend_.get());
        director.fileUtils().setSearchRoot(LUMIDRIFT_FUZZ_RESOURCE_ROOT);
        director.fileUtils().addSearchPath("res");
        director.view().setDesignResolutionSize(640, 1136, lumi::ResolutionPolicy::FixedWidth);
    }
    ~Stage() { lumi::Director::getInstance().reset(); }

    void show(lumi::Node* root) {
        lumi::Director& director = lumi::Director::getInstance();
        lumi::Scene* scene = lumi::Scene::create(director.getVisibleSize());
        root->setContentSize(director.getVisibleSize());
        scene->addChild(root);
        lumi::doLayout(root);
        if (director.getRunningScene() == nullptr) {
            director.runWithScene(scene);
        } else {
            director.replaceScene(scene);
        }
        director.runFrame();
    }

  private:
    lumi::Director director_;
    lumi::Director::Installation directorInstalled_{director_};
    std::unique_ptr<lumi::HeadlessBackend> backend_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Stage stage;
    nlohmann::json document = nlohmann::json::parse(data, data + size, nullptr, false);
    if (document.is_discarded()) {
        return 0;
    }
    try {
        stage.show(lumi::loadSceneDocument(document, "fuzz.csb"));
    } catch (const lumi::SceneFileError&) {
    }
    lumi::AutoreleasePool::instance().drain();
    return 0;
}
