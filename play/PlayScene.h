#pragma once

#include <memory>

#include "engine/MoveEngine.h"
#include "platform/nodes/Scene.h"
#include "play/BoardGeometry.h"
#include "play/BoardView.h"
#include "play/LevelHeader.h"
#include "play/PlayEvents.h"
#include "play/PlayKeys.h"
#include "play/PlayMenu.h"
#include "play/SwipeInput.h"
#include "play/UndoCounter.h"
#include "play/WinPopup.h"
#include "settings/SettingsKeyValueStore.h"

namespace lumi {
class Button;
class Node;
}  // namespace lumi

namespace lumidrift {

struct Category;
struct Level;

// The screen on which one level is played. The rules (MoveEngine) decide
// every move; this screen owns them and composes the parts that show them:
// the header, the board view, the undo counter with its offer, the menu, the
// keys, the win popup with sharing and the swipe band. No part reads
// another's fields; what the rules report reaches the parts through
// PlayEvents. Each move's end-of-move step runs when the dot's animation
// ends, and each resolution's re-enable of swipes runs 0.5 s after it on
// this screen.
class PlayScene : public lumi::Layer {
  public:
    static lumi::Scene* createScene(Category* category, Level* level);
    static PlayScene* create();
    PlayScene();

    bool init() override;
    void update(float dt) override;
    // While shown, the screen is where a notice that progress cannot be
    // saved appears.
    void onEnter() override;
    void onExit() override;

    // The one way the undo stock changes: by delta, shown and stored.
    void setNumOfUndo(int delta);
    // The offer of one more undo for watching a rewarded ad.
    void showAddUndo();

    // The rules of the level being played (null only for a screen made
    // without one); swipes reach them once the intro has ended.
    const MoveEngine* engine() const { return engine_.get(); }
    const SwipeInput& swipeInput() const { return swipe_; }
    const BoardGeometry& geometry() const { return board_.geometry(); }
    // The level as its map was written, before any move, and its category.
    const Level* level() const { return level_; }
    const Category* category() const { return category_; }
    // One bar per segment of the rules' trail, oldest first.
    const std::vector<TrailBar*>& trailBars() const { return board_.bars(); }

  protected:
    ~PlayScene() override;

  private:
    // A swipe as a drag gives it, through the same gate.
    void onSwipe(Direction direction);
    void findWidgets();
    void startLevel(Category* category, Level* level);
    void initUI();
    void setupUI();
    void setupButtons();
    void pressUndo();
    void pressRestart();
    void pressQuit();

    Category* category_ = nullptr;
    Level* level_ = nullptr;
    SettingsKeyValueStore settings_;

    // This screen's child and a button in it: the tree keeps them alive as
    // long as the screen.
    lumi::Node* root_ = nullptr;
    lumi::Button* buttonReset_ = nullptr;

    LevelHeader header_;
    BoardView board_;
    UndoCounter undo_;
    PlayMenu menu_;
    PlayKeys keys_;
    WinPopup win_;
    PlayEvents events_;
    // Reports to the parts above: made after them and gone before them.
    std::unique_ptr<MoveEngine> engine_;
    SwipeInput swipe_;
    // Set once the intro has ended: nothing works before.
    bool playing_ = false;
};

}  // namespace lumidrift
