/*
 * Puts the director on a fake back end and a temporary resource folder before each test and resets
 * it afterwards. Tests start a scene, send touches in design points and step frames by hand. A
 * touch therefore shows in the draw calls only after the next frame.
 */
#include "tests/platform/PlatformFixture.h"

#include <fstream>

namespace lumi::testing {

void PlatformFixture::SetUp() {
    std::filesystem::create_directories(resourceRoot / "res");
    director().fileUtils().setSearchRoot(resourceRoot.string());
    director().fileUtils().addSearchPath("res");
    useFrame({640, 1136});
}

void PlatformFixture::TearDown() {
    director().reset();
}

void PlatformFixture::useFrame(Size frame) {
    // Assigning here destroys the previous back end and all it recorded, so the director must get
    // the new pointer at once.
    backend = std::make_unique<FakeBackend>(frame);
    director().setBackend(backend.get());
    director().view().setDesignResolutionSize(640, 1136, ResolutionPolicy::FixedWidth);
}

void PlatformFixture::writeResource(const std::string& name, const std::string& content) {
    auto path = resourceRoot / "res" / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << content;
}

Scene* PlatformFixture::runScene() {
    Scene* scene = Scene::create(Director::getInstance().getVisibleSize());
    director().runWithScene(scene);
    return scene;
}

void PlatformFixture::frames(int count) {
    for (int i = 0; i < count; ++i) {
        director().runFrame();
    }
}

void PlatformFixture::touch(TouchPhase phase, Vec2 designPoint) {
    director().handleTouch(phase, director().view().designToFrame(designPoint));
}

void PlatformFixture::tap(Vec2 designPoint) {
    touch(TouchPhase::Began, designPoint);
    touch(TouchPhase::Ended, designPoint);
}

}  // namespace lumi::testing
