#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/Category.h"
#include "data/Level.h"
#include "play/PlayScene.h"
#include "tests/harness/HeadlessGame.h"
#include "ui/Navigation.h"

#include <gtest/gtest.h>

namespace lumidrift::testing {

// Remembers where the screens asked to go instead of going there.
class RecordingNavigation final : public Navigation {
  public:
    void openMainMenu() override { opened.push_back("main menu"); }
    void openCategories() override { opened.push_back("categories"); }
    void openLevels(Category*) override { opened.push_back("levels"); }
    void openLevel(Category*, Level* level) override {
        opened.push_back("level " + std::to_string(level->id));
    }

    std::vector<std::string> opened;
};

// A play screen on the headless game, for a category of levels the test
// makes up, with a recording navigation installed.
class PlayFixture : public ::testing::Test {
  protected:
    explicit PlayFixture(lumi::Size frame = {640, 1136});

    // Adds a level to the test's category; its id is its position + 1.
    Level* addLevel(const std::string& map, int rows, int columns);
    // Opens the level and, unless told not to, steps past the intro.
    void open(Level* level, bool pastIntro = true);

    PlayScene& screen() const { return *screen_; }
    const MoveEngine& rules() const { return *screen_->engine(); }
    lumi::Node* root() const;
    lumi::Node* child(const std::string& name) const;
    lumi::Node* menuChild(const std::string& name) const;

    // A drag in design points (y up), over the given time.
    void dragPoints(lumi::Vec2 from, lumi::Vec2 to, double seconds = 0.1);
    // One frame in which the finger does this, in design points.
    void touchFrame(lumi::TouchPhase phase, lumi::Vec2 points);
    // One frame in which this key is pressed.
    void press(const std::string& key);
    // A quick drag from the middle of the screen in the given direction.
    void swipe(Direction direction);
    // A press and release in the middle of a node.
    void release(lumi::Node* node);
    // Steps until the dot rests and every pending re-enable has fired.
    void settle();
    // Steps one frame at a time until no move is under way; the frames taken.
    int framesUntilRest();
    // The popups on the root, and whether one shows this text.
    int popupCount() const;
    // The button of an open popup with this title, or null.
    lumi::Node* popupButton(const std::string& title) const;
    // Presses a popup's button once the popup has scaled in, and steps a frame.
    void choose(const std::string& title);
    // How often the sound has played so far.
    int soundCount(const std::string& name) const;
    bool popupShows(const std::string& text) const;

    lumi::Vec2 toFrame(lumi::Vec2 points) const;

    HeadlessGame game;
    RecordingNavigation navigation;
    Navigation::Installation navigationInstalled{navigation};
    Category category{1, "Test Drive"};
    std::vector<std::unique_ptr<Level>> levels;

  private:
    // What the open popups' panels hold: their messages and buttons.
    std::vector<lumi::Node*> popupItems() const;

    PlayScene* screen_ = nullptr;
};

// Every tile kind on one board: target, wall, pause, circle, stuck, the four
// arrows, a teleport pair, a key and a lock.
inline constexpr const char* kEveryTileMap =
    "0001000"
    "0200l00"
    "0030060"
    "07t0080"
    "0040900"
    "0k00t00"
    "0050000"
    "0000000";

}  // namespace lumidrift::testing
