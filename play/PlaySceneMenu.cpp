// The buttons around the board and the way out of a level.

#include "data/Category.h"
#include "play/PlayButtons.h"
#include "play/PlayScene.h"
#include "ui/MessagePopup.h"
#include "ui/Navigation.h"

namespace lumidrift {

void PlayScene::setupButtons() {
    undo_.enableOffer();
    onRelease(buttonReset_, [this] { pressUndo(); });
    menu_.enable(
        {[this] { pressRestart(); }, [this] { win_.share(false); }, [this] { pressQuit(); }});
    keys_.listen(this, root_, menu_,
                 {[this] { pressUndo(); }, [this] { pressRestart(); }, [this] { pressQuit(); },
                  [this](Direction direction) { onSwipe(direction); }});
}

void PlayScene::pressUndo() {
    soundTap();
    engine_->undo();
}

void PlayScene::pressRestart() {
    soundTap();
    // The level starts again from what is stored now: a slide still under
    // way here must not end in a win whose grant the new screen never sees
    // and would overwrite with the stock it read.
    playing_ = false;
    board_.stopDot();
    Navigation::get().openLevel(category_, level_);
}

void PlayScene::pressQuit() {
    soundTap();
    MessagePopup::create()->showMessage(
        root_, "Are you sure you want to quit this level?", "Yes", "No", true,
        [] { Navigation::get().openCategories(); }, {}, kNoticeZOrder);
}

}  // namespace lumidrift
