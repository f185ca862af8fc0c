#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/director/Director.h"
#include "platform/nodes/Scene.h"
#include "testing/TempFolder.h"
#include "tests/platform/FakeBackend.h"

namespace lumi::testing {

// A Director on a fake back end with a resource folder of its own; files
// named in a test exist (empty) under res/ unless given content.
class PlatformFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    Director& director() { return Director::getInstance(); }
    // Recreates the back end with another frame; the view follows it.
    void useFrame(Size frame);
    void writeResource(const std::string& name, const std::string& content = "");
    // A fresh running scene, with the design resolution of the game.
    Scene* runScene();
    void frames(int count);
    // A touch at a design point, as the platform would report it in pixels.
    void touch(TouchPhase phase, Vec2 designPoint);
    void tap(Vec2 designPoint);

    Director ownDirector;
    Director::Installation directorInstalled{ownDirector};
    std::unique_ptr<FakeBackend> backend;
    TempFolder resourceFolder;
    const std::filesystem::path resourceRoot = resourceFolder.path();
};

}  // namespace lumi::testing
