// The undo counter, the offer of more undos, and the rewarded ad behind it.

#include "play/UndoCounter.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/actions/CompositeActions.h"
#include "platform/actions/NodeActions.h"
#include "platform/plugins/Plugins.h"
#include "platform/scenefile/RequiredChild.h"
#include "platform/services/Log.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"
#include "play/PlayButtons.h"
#include "ui/MessagePopup.h"

namespace lumidrift {

namespace {

constexpr const char* kRewardPlacement = "reward_popup";

constexpr float kPulseScale = 1.5f;
// Between the floating change and what it must stay clear of, in points.
constexpr float kChangeGap = 4;

lumi::ActionPtr pulseAction() {
    return lumi::Sequence::create(lumi::ScaleTo::create(0.2, kPulseScale),
                                  lumi::ScaleTo::create(0.2, 1.0f));
}

// The node's box in the root's points, at a scale of its own about its
// anchor whatever its scale now: the counter's box at the top of a pulse.
lumi::Rect boxInRoot(const lumi::Node& node, const lumi::Node& root, float scale) {
    lumi::Size size = node.getContentSize();
    lumi::Vec2 anchor = node.getAnchorPoint();
    lumi::Vec2 at = node.getPosition();
    float width = size.width * scale;
    float height = size.height * scale;
    const lumi::Node* parent = node.getParent();
    lumi::Vec2 low = root.convertToNodeSpace(
        parent->convertToWorldSpace({at.x - anchor.x * width, at.y - anchor.y * height}));
    lumi::Vec2 high = root.convertToNodeSpace(parent->convertToWorldSpace(
        {at.x + (1 - anchor.x) * width, at.y + (1 - anchor.y) * height}));
    return {low, {high.x - low.x, high.y - low.y}};
}

}  // namespace

UndoCounter::UndoCounter(std::function<void()> grantOne) : grantOne_(std::move(grantOne)) {}

UndoCounter::~UndoCounter() {
    // The next screen has usually registered its own listener by now; if not,
    // no ad event may reach this counter once it is gone.
    if (lumi::Plugins::installed()) {
        lumi::Plugins::ads().removeListener(this);
    }
}

void UndoCounter::attach(lumi::Node* root) {
    root_ = root;
    text_ = lumi::requireChild<lumi::Text>(root_, "text_undo");
    fontSize_ = text_->getFontSize();
    addButton_ = lumi::requireChild<lumi::Button>(root_, "button_buy_undo");
    // Looked up later, but a scene file without it is refused at once.
    lumi::requireChild<lumi::Node>(root_, "text_undo_label");
}

void UndoCounter::setFontSize(float size) {
    fontSize_ = size;
    fitBetweenNeighbours();
}

void UndoCounter::show(int stock, int delta) {
    text_->setString(std::to_string(stock));
    fitBetweenNeighbours();
    text_->runAction(pulseAction());
    if (delta != 0) {
        floatChange(delta);
    }
}

void UndoCounter::fadeIn() {
    lumi::Node* faded[] = {text_, addButton_, root_->getChildByName("text_undo_label")};
    for (lumi::Node* node : faded) {
        node->runAction(lumi::FadeIn::create(0.3));
    }
}

void UndoCounter::enableOffer() {
    onRelease(addButton_, [this] { offer(); });
}

void UndoCounter::listenForAds() {
    lumi::Plugins::ads().setListener(this);
    lumi::Plugins::ads().preload(kRewardPlacement);
}

void UndoCounter::floatChange(int delta) {
    std::string label = (delta > 0 ? "+" : "-") + std::to_string(std::abs(delta));
    lumi::Text* change = lumi::Text::create(label, text_->getFontName(), text_->getFontSize());
    change->setTextColor({92, 164, 169, 255});
    // Beside the counter it covered a one-digit stock ("1+1") and touched
    // the "+" button: it starts on the counter's line past both, clear of the
    // counter at the top of its pulse, and rises from there.
    lumi::Rect counter = boxInRoot(*text_, *root_, 1);
    lumi::Rect pulsed = boxInRoot(*text_, *root_, kPulseScale);
    lumi::Rect button = boxInRoot(*addButton_, *root_, 1);
    change->setAnchorPoint({0, 0});
    change->setPosition(
        {std::max(pulsed.origin.x + pulsed.size.width, button.origin.x + button.size.width) +
             kChangeGap,
         counter.origin.y});
    change->runAction(lumi::Sequence::create(
        lumi::Spawn::create(lumi::MoveBy::create(0.5, {0, 50}), lumi::FadeOut::create(0.5)),
        lumi::RemoveSelf::create()));
    root_->addChild(change);
}

// Six digits at the counter's size ran under the caption and the "+" button:
// a stock too long for the room between them is drawn smaller, still centred
// where the scene file puts it.
void UndoCounter::fitBetweenNeighbours() {
    text_->setFontSize(fontSize_);
    lumi::Rect caption = boxInRoot(*root_->getChildByName("text_undo_label"), *root_, 1);
    lumi::Rect button = boxInRoot(*addButton_, *root_, 1);
    lumi::Rect counter = boxInRoot(*text_, *root_, 1);
    float centre = counter.origin.x + counter.size.width / 2;
    float halfRoom =
        std::min(centre - (caption.origin.x + caption.size.width), button.origin.x - centre) -
        kChangeGap;
    if (halfRoom > 0 && counter.size.width > 2 * halfRoom) {
        text_->setFontSize(fontSize_ * 2 * halfRoom / counter.size.width);
    }
}

void UndoCounter::pulse() {
    text_->runAction(pulseAction());
}

void UndoCounter::offer() {
    MessagePopup::create()->showAddUndo(root_, "View Ad +1 Undo",
                                        [] { lumi::Plugins::ads().show(kRewardPlacement); });
}

void UndoCounter::adViewDidReceiveAd(const std::string& name) {
    lumi::log("adViewDidReceiveAd %s", name.c_str());
}

void UndoCounter::adViewDidFailToReceiveAdWithError(const std::string& name, const std::string&) {
    lumi::log("adViewDidFailToReceiveAdWithError %s", name.c_str());
}

void UndoCounter::adViewWillPresentScreen(const std::string& name) {
    lumi::log("adViewWillPresentScreen %s", name.c_str());
}

void UndoCounter::adViewDidDismissScreen(const std::string& name) {
    lumi::log("adViewDidDismissScreen %s", name.c_str());
    if (name == kRewardPlacement) {
        grantOne_();
    }
}

void UndoCounter::adViewWillDismissScreen(const std::string& name) {
    lumi::log("adViewWillDismissScreen");
    if (name == kRewardPlacement) {
        lumi::Plugins::ads().preload(kRewardPlacement);
    }
}

void UndoCounter::adViewWillLeaveApplication(const std::string&) {
    lumi::log("adViewWillLeaveApplication");
}

}  // namespace lumidrift
