/*
 * Supplies what the menu tests share: turning nodes into points on the frame, reading a button's
 * drawn colour, building a category of any size and searching the tree for a text. Points go from
 * the node's own space through world space to frame pixels, the same route for taps and for
 * screenshots.
 */
#include "tests/menus/MenusFixture.h"

#include <filesystem>

#include "platform/director/Director.h"
#include "platform/nodes/Node.h"
#include "platform/widgets/Text.h"
#include "testing/TempFolder.h"
#include "testing/TestImages.h"
#include "tests/harness/RunProgram.h"

namespace lumidrift::testing {

lumi::Vec2 MenusTest::framePointOf(const lumi::Node* node) const {
    lumi::Size size = node->getContentSize();
    lumi::Vec2 world = node->convertToWorldSpace({size.width / 2, size.height / 2});
    return lumi::Director::getInstance().view().designToFrame(world);
}

lumi::Color3B MenusTest::pictureColourOf(const lumi::Node* button) {
    TempFolder folder;
    std::filesystem::path shot = folder.path() / "shot.png";
    EXPECT_TRUE(game.screenshot(shot.string()));
    lumi::testing::Image image = lumi::testing::readPng(shot);
    lumi::Size size = button->getContentSize();
    // On a button 400 wide the sampled point lies 32 in from the left edge, in the button's own
    // units before any scaling.
    lumi::Vec2 point = lumi::Director::getInstance().view().designToFrame(
        button->convertToWorldSpace({size.width * 0.08f, size.height / 2}));
    lumi::Color4B colour = image.at(static_cast<int>(point.x), static_cast<int>(point.y));
    return {colour.r, colour.g, colour.b};
}

MadeUpCategory::MadeUpCategory(int count, std::string name) : category(9, std::move(name)) {
    levels.reserve(static_cast<std::size_t>(count));
    for (int id = 1; id <= count; ++id) {
        // The board text has 30 characters, matching 6 by 5.
        levels.emplace_back(id, "000010002000000020000020000000", 6, 5);
    }
    // Pointers are taken only after the vector is complete; it must not grow afterwards, or they
    // would dangle.
    for (Level& level : levels) {
        category.levels.push_back(&level);
    }
}

// Searches depth first, each node before its children, and wants the whole text to match. The node
// must not be null; null comes back when nothing matches.
lumi::Node* findText(lumi::Node* node, const std::string& text) {
    if (auto* shown = dynamic_cast<lumi::Text*>(node);
        shown != nullptr && shown->getString() == text) {
        return node;
    }
    for (lumi::Node* child : node->getChildren()) {
        if (lumi::Node* found = findText(child, text)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace lumidrift::testing
