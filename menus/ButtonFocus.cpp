/*
 * Collects a panel's buttons into a flat list and treats it as a grid, turning arrow keys into
 * index steps. attach must come first, since it fills the list and creates the hidden ring. After
 * that, move picks the new index and placeRing fits the ring around that button.
 */
#include "menus/ButtonFocus.h"

#include <algorithm>

#include "platform/widgets/Button.h"
#include "platform/widgets/ImageView.h"

namespace lumidrift {

namespace {

// The ring stands this far outside the button's edges.
constexpr float kRingMargin = 10;
// Over the buttons of its parent.
constexpr int kRingZOrder = 10;

}  // namespace

void ButtonFocus::attach(lumi::Node* panel, int columns, int start) {
    for (lumi::Node* child : panel->getChildren()) {
        if (auto* button = dynamic_cast<lumi::Button*>(child)) {
            buttons_.push_back(button);
        }
    }
    // At least 1, because move divides by it.
    columns_ = std::max(columns, 1);
    // The inner max keeps the upper bound at 0 when no button was found, as clamp needs low <=
    // high.
    index_ = std::clamp(start, 0, std::max(static_cast<int>(buttons_.size()) - 1, 0));
    if (buttons_.empty()) {
        return;
    }
    ring_ = lumi::ImageView::create("focus_frame.png");
    ring_->setName("image_focus");
    ring_->setScale9Enabled(true);
    ring_->setCapInsets({{20, 20}, {20, 20}});
    ring_->setVisible(false);
    panel->addChild(ring_, kRingZOrder);
}

bool ButtonFocus::move(const std::string& key) {
    bool arrow = key == "left" || key == "right" || key == "up" || key == "down";
    // The first arrow shows where the focus is before it moves: moving a ring
    // nobody has seen would land the player somewhere unexpected.
    if (arrow && ring_ != nullptr && !ring_->isVisible()) {
        placeRing();
        return true;
    }
    // With 5 buttons in 2 columns, "down" from index 3 would reach 5 and "right" from 4 would too,
    // so both stay put. An arrow stopped at an edge still counts as handled and returns true.
    int count = static_cast<int>(buttons_.size());
    int column = index_ % columns_;
    int next = index_;
    if (key == "left" && column > 0) {
        next = index_ - 1;
    } else if (key == "right" && column + 1 < columns_ && index_ + 1 < count) {
        next = index_ + 1;
    } else if (key == "up" && index_ - columns_ >= 0) {
        next = index_ - columns_;
    } else if (key == "down" && index_ + columns_ < count) {
        next = index_ + columns_;
    } else if (!arrow) {
        return false;
    }
    index_ = next;
    placeRing();
    return true;
}

lumi::Button* ButtonFocus::focused() const {
    return buttons_.empty() ? nullptr : buttons_[static_cast<std::size_t>(index_)];
}

void ButtonFocus::placeRing() {
    if (ring_ == nullptr) {
        return;
    }
    // The box is in the panel's coordinates, which the ring shares as its sibling: a 100 by 40
    // button gets a 120 by 60 ring.
    lumi::Rect box = focused()->getBoundingBox();
    ring_->setContentSize({box.size.width + 2 * kRingMargin, box.size.height + 2 * kRingMargin});
    ring_->setPosition(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
    ring_->setVisible(true);
}

}  // namespace lumidrift
