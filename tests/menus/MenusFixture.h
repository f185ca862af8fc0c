#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Category.h"
#include "platform/base/Geometry.h"
#include "tests/harness/HeadlessGame.h"
#include "ui/Navigation.h"

namespace lumi {
class Button;
class Node;
}  // namespace lumi

namespace lumidrift::testing {

// Notes every screen the menus ask for, instead of opening it.
class RecordingNavigation final : public Navigation {
  public:
    struct Request {
        std::string screen;
        Category* category = nullptr;
        Level* level = nullptr;
    };

    void openMainMenu() override { requests.push_back({"main menu"}); }
    void openCategories() override { requests.push_back({"categories"}); }
    void openLevels(Category* category) override { requests.push_back({"levels", category}); }
    void openLevel(Category* category, Level* level) override {
        requests.push_back({"level", category, level});
    }

    std::vector<Request> requests;
};

// The headless game with the recording navigation installed.
class MenusTest : public ::testing::Test {
  protected:
    explicit MenusTest(lumi::Size frame = {640, 1136}) : game(frame) {}

    // The middle of a node's content, in frame pixels, as a finger taps it.
    lumi::Vec2 framePointOf(const lumi::Node* node) const;

    // The colour drawn near the left edge of a button, halfway up: its
    // picture, clear of its title. Takes a screenshot of the next frame.
    lumi::Color3B pictureColourOf(const lumi::Node* button);

    HeadlessGame game;
    RecordingNavigation navigation;
    Navigation::Installation navigationInstalled{navigation};
};

// A made-up category of n levels, for grids and titles of any size.
struct MadeUpCategory {
    explicit MadeUpCategory(int levels, std::string name = "The Test");
    Category category;
    std::vector<Level> levels;
};

// The first node under `node` (itself included) that is a Text showing `text`.
lumi::Node* findText(lumi::Node* node, const std::string& text);

}  // namespace lumidrift::testing
