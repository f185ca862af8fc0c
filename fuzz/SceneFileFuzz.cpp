// Scene files come from the game's resources, which a modded install or a
// damaged download can change: any text must give a node tree or a
// SceneFileError, never a crash, a hang or a huge allocation.

#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "platform/base/Ref.h"
#include "platform/director/Director.h"
#include "platform/nodes/Node.h"
#include "platform/nodes/Scene.h"
#include "platform/scenefile/LayoutPass.h"
#include "platform/scenefile/SceneDump.h"
#include "platform/scenefile/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static lumi::Director director;
    static lumi::Director::Installation directorInstalled(director);
    // Textures and texts load lazily, once a renderer is there: with none,
    // this is the reader and the layout pass alone.
    nlohmann::json document = nlohmann::json::parse(data, data + size, nullptr, false);
    if (!document.is_discarded()) {
        try {
            lumi::Node* root = lumi::loadSceneDocument(document, "fuzz.csb");
            lumi::Scene* scene = lumi::Scene::create({640, 1136});
            root->setContentSize(scene->getContentSize());
            scene->addChild(root);
            lumi::doLayout(root);
            lumi::dumpSceneGraph(*scene);
        } catch (const lumi::SceneFileError&) {
        }
    }
    lumi::AutoreleasePool::instance().drain();
    return 0;
}
