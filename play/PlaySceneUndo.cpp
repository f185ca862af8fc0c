// The undo counter, the offer of more undos, and the rewarded ad behind it.

#include <cstdlib>
#include <string>

#include "platform/actions/CompositeActions.h"
#include "platform/actions/NodeActions.h"
#include "platform/plugins/Plugins.h"
#include "platform/services/Log.h"
#include "platform/widgets/Text.h"
#include "play/PlayScene.h"
#include "ui/MessagePopup.h"

namespace lumidrift {

namespace {

// Names the ad in three places that have to agree: showing it, granting the undo, and loading the
// next one.
constexpr const char* kRewardPlacement = "reward_popup";

// Both steps scale to absolute values, so the node ends at 1.0 whatever its scale was at the
// start; the whole pulse takes 0.4 seconds.
lumi::ActionPtr pulse() {
    return lumi::Sequence::create(lumi::ScaleTo::create(0.2, 1.5f),
                                  lumi::ScaleTo::create(0.2, 1.0f));
}

}  // namespace

// Takes a change, not a total: a dismissed reward ad passes 1. The counter's text is not touched
// here.
void PlayScene::setNumOfUndo(int delta) {
    engine_->setNumOfUndo(delta);
}

void PlayScene::undoStockChanged(int delta, int stock) {
    // The two ints swap places between these methods, and the compiler would accept them in the
    // wrong order.
    showUndoStock(stock, delta);
}

void PlayScene::showUndoStock(int stock, int delta) {
    textUndo_->setString(std::to_string(stock));
    textUndo_->runAction(pulse());
    // With no change the number is still redrawn and pulsed, but nothing floats up.
    if (delta != 0) {
        floatUndoChange(delta);
    }
}

void PlayScene::floatUndoChange(int delta) {
    // The sign is written separately from the magnitude: 3 gives "+3" and -1 gives "-1". Zero
    // would read "-0", which showUndoStock() keeps out.
    std::string label = (delta > 0 ? "+" : "-") + std::to_string(std::abs(delta));
    lumi::Text* change =
        lumi::Text::create(label, textUndo_->getFontName(), textUndo_->getFontSize());
    change->setAnchorPoint(textUndo_->getAnchorPoint());
    change->setTextColor({92, 164, 169, 255});
    // One counter width to the right; with the same anchor, the label keeps the counter's line.
    change->setPosition(textUndo_->getPosition() +
                        lumi::Vec2{textUndo_->getContentSize().width, 0});
    // The rise and the fade share the same half second, then the label removes itself, so no
    // pointer to it is kept.
    change->runAction(lumi::Sequence::create(
        lumi::Spawn::create(lumi::MoveBy::create(0.5, {0, 50}), lumi::FadeOut::create(0.5)),
        lumi::RemoveSelf::create()));
    root_->addChild(change);
}

void PlayScene::pulseUndoCounter() {
    textUndo_->runAction(pulse());
}

void PlayScene::showAddUndo() {
    MessagePopup::create()->showAddUndo(root_, "View Ad +1 Undo",
                                        [] { lumi::Plugins::ads().show(kRewardPlacement); });
}

void PlayScene::adViewDidReceiveAd(const std::string& name) {
    lumi::log("adViewDidReceiveAd %s", name.c_str());
}

void PlayScene::adViewDidFailToReceiveAdWithError(const std::string& name, const std::string&) {
    lumi::log("adViewDidFailToReceiveAdWithError %s", name.c_str());
}

void PlayScene::adViewWillPresentScreen(const std::string& name) {
    lumi::log("adViewWillPresentScreen %s", name.c_str());
}

void PlayScene::adViewDidDismissScreen(const std::string& name) {
    lumi::log("adViewDidDismissScreen %s", name.c_str());
    // Other placements are only logged.
    if (name == kRewardPlacement) {
        setNumOfUndo(1);
    }
}

void PlayScene::adViewWillDismissScreen(const std::string& name) {
    lumi::log("adViewWillDismissScreen");
    if (name == kRewardPlacement) {
        lumi::Plugins::ads().preload(kRewardPlacement);
    }
}

void PlayScene::adViewWillLeaveApplication(const std::string&) {
    lumi::log("adViewWillLeaveApplication");
}

}  // namespace lumidrift
