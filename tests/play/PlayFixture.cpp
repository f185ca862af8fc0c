/*
 * Drives the play screen headlessly for tests, turning gestures given in design points into frame
 * input and reading the outcome back from the node tree and the move engine. Levels are added
 * first, then open builds and runs the scene and keeps a pointer to its screen. Node lookups,
 * popup queries and the engine are reached through that pointer, so they need open to have run.
 * Positions go through the current view just before they are sent, so gestures still land after
 * the frame changes.
 */
#include "tests/play/PlayFixture.h"

#include <algorithm>

#include "platform/director/Director.h"
#include "platform/nodes/Scene.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"
#include "ui/MessagePopup.h"

namespace lumidrift::testing {

namespace {
// Longer than the 1.6 s intro and the board's 0.3 s entrance.
constexpr double kPastIntroSeconds = 2.0;
// Far longer than any move and its re-enable.
constexpr int kSettleFrames = 120;
}  // namespace

PlayFixture::PlayFixture(lumi::Size frame) : game(frame) {}

// The levels vector owns the Level and the category holds a plain pointer to it. Growing the
// vector moves only the owning pointers, so levels added earlier keep their addresses.
Level* PlayFixture::addLevel(const std::string& map, int rows, int columns) {
    int id = static_cast<int>(levels.size()) + 1;
    levels.push_back(std::make_unique<Level>(id, map, rows, columns));
    category.levels.push_back(levels.back().get());
    return levels.back().get();
}

void PlayFixture::open(Level* level, bool pastIntro) {
    lumi::Scene* scene = PlayScene::createScene(&category, level);
    // The play screen must be the scene's first child. Opening another level points screen_ at the
    // new screen.
    screen_ = dynamic_cast<PlayScene*>(scene->getChildren().front());
    game.runScene(scene);
    if (pastIntro) {
        game.stepSeconds(kPastIntroSeconds);
    }
}

lumi::Node* PlayFixture::root() const {
    return screen_->getChildByName("root");
}

lumi::Node* PlayFixture::child(const std::string& name) const {
    return root()->getChildByName(name);
}

lumi::Node* PlayFixture::menuChild(const std::string& name) const {
    return child("layout_menu")->getChildByName(name);
}

lumi::Vec2 PlayFixture::toFrame(lumi::Vec2 points) const {
    return lumi::Director::getInstance().view().designToFrame(points);
}

void PlayFixture::dragPoints(lumi::Vec2 from, lumi::Vec2 to, double seconds) {
    game.drag(toFrame(from), toFrame(to), seconds);
}

void PlayFixture::touchFrame(lumi::TouchPhase phase, lumi::Vec2 points) {
    lumi::Director& director = lumi::Director::getInstance();
    director.startFrame();
    director.handleTouch(phase, toFrame(points));
    director.finishFrame();
}

void PlayFixture::press(const std::string& key) {
    lumi::Director& director = lumi::Director::getInstance();
    director.startFrame();
    director.handleKey(key);
    director.finishFrame();
}

void PlayFixture::swipe(Direction direction) {
    lumi::Size visible = lumi::Director::getInstance().getVisibleSize();
    lumi::Vec2 middle{visible.width / 2, visible.height / 2};
    // A step of row -1, column 0 becomes (0, 100), a drag of 100 points up the screen.
    CellIndex step = stepOf(direction);
    // Rows grow downwards on the board and upwards on the screen.
    lumi::Vec2 way{static_cast<float>(step.column) * 100, static_cast<float>(-step.row) * 100};
    dragPoints(middle, middle + way, 0.05);
}

void PlayFixture::release(lumi::Node* node) {
    lumi::Rect box = node->getBoundingBox();
    // The bounding box is in the parent's space, so the parent does the conversion. A box at (100,
    // 200) sized 40 by 20 is tapped at (120, 210) in that space.
    lumi::Vec2 centre = node->getParent()->convertToWorldSpace(
        {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
    game.tap(toFrame(centre));
}

void PlayFixture::settle() {
    game.step(kSettleFrames);
}

int PlayFixture::framesUntilRest() {
    int frames = 0;
    // The cap ends the wait for a chain of moves that never rests, so a result of 120 can mean
    // that the dot is still moving.
    while (rules().isMoving() && frames < kSettleFrames) {
        game.step();
        ++frames;
    }
    return frames;
}

int PlayFixture::popupCount() const {
    int count = 0;
    for (lumi::Node* node : root()->getChildren()) {
        count += dynamic_cast<MessagePopup*>(node) != nullptr && node->isVisible() ? 1 : 0;
    }
    return count;
}

std::vector<lumi::Node*> PlayFixture::popupItems() const {
    std::vector<lumi::Node*> items;
    for (lumi::Node* node : root()->getChildren()) {
        if (dynamic_cast<MessagePopup*>(node) == nullptr || !node->isVisible()) {
            continue;
        }
        // Messages and buttons sit two levels below the root's child: popup, panel, item.
        for (lumi::Node* panel : node->getChildren()) {
            items.insert(items.end(), panel->getChildren().begin(), panel->getChildren().end());
        }
    }
    return items;
}

lumi::Node* PlayFixture::popupButton(const std::string& title) const {
    for (lumi::Node* item : popupItems()) {
        auto* button = dynamic_cast<lumi::Button*>(item);
        if (button != nullptr && button->getTitleText() == title) {
            return button;
        }
    }
    return nullptr;
}

void PlayFixture::choose(const std::string& title) {
    game.stepSeconds(0.4);
    lumi::Node* button = popupButton(title);
    // A failed assertion leaves only this method; the calling test runs on.
    ASSERT_NE(button, nullptr) << title;
    release(button);
    game.step();
}

int PlayFixture::soundCount(const std::string& name) const {
    auto names = game.soundNames();
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

bool PlayFixture::popupShows(const std::string& text) const {
    for (lumi::Node* item : popupItems()) {
        auto* shown = dynamic_cast<lumi::Text*>(item);
        if (shown != nullptr && shown->getString() == text) {
            return true;
        }
    }
    return false;
}

}  // namespace lumidrift::testing
