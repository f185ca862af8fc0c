#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "backends/Backends.h"
#include "data/Category.h"
#include "data/Level.h"
#include "engine/MoveEngine.h"
#include "platform/input/EventDispatcher.h"
#include "platform/plugins/testing/FakePluginSet.h"
#include "testing/HeadlessStage.h"
#include "tools/levels/ReplayRequest.h"
#include "tools/levels/UndrawnBackend.h"

namespace lumidrift {

class MessagePopup;
class PlayScene;

// The real play screen of one level on the headless back end, with the
// game's built resources, stand-in plug-ins and a settings store in a
// scratch folder of its own that goes with it. It is driven as a player
// drives it, frame by frame on the virtual clock: drags in the swipe band,
// a release on the undo button, the key that closes a popup.
class HeadlessPlayScreen {
  public:
    // Opens the level with the request's player and steps past the intro.
    // Throws std::runtime_error when the resources or the folder are missing.
    explicit HeadlessPlayScreen(const ReplayRequest& request);
    ~HeadlessPlayScreen();
    HeadlessPlayScreen(const HeadlessPlayScreen&) = delete;
    HeadlessPlayScreen& operator=(const HeadlessPlayScreen&) = delete;

    // One input, stepped until the dot rests, every pending re-enable has
    // fired and the popups it asked for are on screen. False when its chain
    // of moves never ends.
    bool play(const ReplayInput& input);

    // What the screen drives and shows.
    const MoveEngine& rules() const;
    // The stems of the sounds played since the last input began.
    std::vector<std::string> soundsOfInput() const;
    // The popups shown, bottom first, as replay names them.
    std::vector<std::string> popupsShown() const;
    // Closes every popup with the key for its last button, top first.
    void closePopups();

  private:
    void frame();
    void touchFrame(lumi::TouchPhase phase, lumi::Vec2 points);
    void drag(Direction direction);
    void releaseUndoButton();
    void settle();
    void watchChain();
    MessagePopup* topPopup() const;
    lumi::Node* root() const;

    std::unique_ptr<UndrawnBackend> backend_;
    lumi::FakePluginSet plugins_;
    // Its data folder is removed however the screen goes, even when its
    // set-up fails.
    HeadlessStage stage_;
    Category category_;
    Level level_;
    PlayScene* screen_ = nullptr;
    std::size_t soundsBefore_ = 0;

    // The chain the current input set off, watched as the rules number its
    // moves: the forward circle passes seen, the first move that may still be
    // pending, and the one last looked at.
    std::unordered_set<std::string> passes_;
    MoveId nextMove_ = 1;
    MoveId watched_ = 0;
    bool endless_ = false;
};

}  // namespace lumidrift
