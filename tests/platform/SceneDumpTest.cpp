/*
 * Checks the JSON that dumpSceneGraph makes of a scene tree: the kind, name, state and frame
 * rectangle of nodes, with children nested in the order they were added. The first test builds its
 * tree by hand on a 768 x 1024 frame, so that the rectangles can be worked out as numbers. The
 * second takes its tree from loadSceneFile, so the kinds and names in a file can be compared with
 * those in the dump.
 */
#include <gtest/gtest.h>

#include "platform/scenefile/SceneDump.h"
#include "platform/scenefile/SceneLoader.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"
#include "tests/platform/PlatformFixture.h"

namespace lumi::testing {
namespace {

class PlatformSceneDump : public PlatformFixture {};

TEST_F(PlatformSceneDump, EveryNodeGivesItsStateAndItsRectangleOnTheFrame) {
    useFrame({768, 1024});
    Scene* scene = runScene();
    Node* root = Node::create();
    root->setName("root");
    scene->addChild(root);
    Button* button = Button::create();
    button->setName("button_menu");
    button->setContentSize({100, 50});
    button->setPosition(100, 100);  // centre: 50..150 x 75..125 in points
    button->setTitleText("Menu");
    button->setEnabled(false);
    root->addChild(button);
    Text* text = Text::create();
    text->setName("text_level");
    text->setString("7");
    text->setOpacity(0);
    text->setVisible(false);
    root->addChild(text);

    nlohmann::json dump = dumpSceneGraph(*scene);
    EXPECT_EQ(dump["kind"], "Scene");
    // The scale is 768 / 640 = 1.2 and the visible height is 854 points, or 1024.8 pixels. That is
    // 0.8 more than the frame, split over top and bottom, so the scene runs from y -0.4 to 1024.4.
    EXPECT_EQ(dump["rect"], nlohmann::json({0, -0.4, 768, 1024.8}));
    const auto& rootDump = dump["children"][0];
    EXPECT_EQ(rootDump["name"], "root");
    EXPECT_FALSE(rootDump.contains("text"));
    EXPECT_FALSE(rootDump.contains("enabled"));

    const auto& buttonDump = rootDump["children"][0];
    EXPECT_EQ(buttonDump["kind"], "Button");
    EXPECT_EQ(buttonDump["title"], "Menu");
    EXPECT_EQ(buttonDump["enabled"], false);
    EXPECT_EQ(buttonDump["visible"], true);
    EXPECT_EQ(buttonDump["opacity"], 255);
    // x 50..150 and y 75..125 points, scale 1.2, y from the top.
    EXPECT_EQ(buttonDump["rect"], nlohmann::json({60, 874.4, 120, 60}));
    // Its title is its one child, in its middle.
    ASSERT_EQ(buttonDump["children"].size(), 1u);
    const auto& titleDump = buttonDump["children"][0];
    EXPECT_EQ(titleDump["kind"], "Text");
    EXPECT_EQ(titleDump["text"], "Menu");
    const auto& titleRect = titleDump["rect"];
    // The title's size depends on its text, so just its middle is checked: x 100 * 1.2 = 120, y
    // 1024.4 - 100 * 1.2 = 904.4.
    EXPECT_FLOAT_EQ(titleRect[0].get<float>() + titleRect[2].get<float>() / 2, 120);
    EXPECT_FLOAT_EQ(titleRect[1].get<float>() + titleRect[3].get<float>() / 2, 904.4f);

    const auto& textDump = rootDump["children"][1];
    EXPECT_EQ(textDump["kind"], "Text");
    EXPECT_EQ(textDump["text"], "7");
    EXPECT_EQ(textDump["visible"], false);
    EXPECT_EQ(textDump["opacity"], 0);
}

TEST_F(PlatformSceneDump, ATreeFromASceneFileDumpsItsKindsAndNames) {
    writeResource("MainScene.csb", R"({"kind": "Node", "name": "root", "children": [
        {"kind": "ImageView", "name": "ball"}, {"kind": "Text", "name": "text_tap"}]})");
    Scene* scene = runScene();
    scene->addChild(loadSceneFile("MainScene.csb"));
    // The child is copied out, because the whole dump is a temporary that dies at the end of this
    // statement.
    nlohmann::json root = dumpSceneGraph(*scene)["children"][0];
    EXPECT_EQ(root["children"][0]["kind"], "ImageView");
    EXPECT_EQ(root["children"][0]["name"], "ball");
    EXPECT_EQ(root["children"][1]["kind"], "Text");
    EXPECT_EQ(root["children"][1]["text"], "");
}

}  // namespace
}  // namespace lumi::testing
