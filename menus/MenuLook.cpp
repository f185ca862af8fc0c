/*
 * Gives the menu screens their shared tap sound, touch and key wiring, and ball and pulse
 * animations.
 */
#include "menus/MenuLook.h"

#include "platform/actions/CompositeActions.h"
#include "platform/actions/NodeActions.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/director/Director.h"
#include "platform/scenefile/RequiredChild.h"

namespace lumidrift {

void playTap() {
    lumi::AudioPlayer::getInstance().playEffect("audio/tap.mp3");
}

// The action runs after the sound has been started, so it may replace the screen; other touch
// events, such as a press or a cancel, are ignored.
lumi::Widget::TouchCallback onRelease(std::function<void()> action) {
    return [action = std::move(action)](lumi::Widget*, lumi::Widget::TouchEventType type) {
        if (type == lumi::Widget::TouchEventType::Ended) {
            playTap();
            action();
        }
    };
}

void listenToKeys(lumi::Node* owner, std::function<void(const std::string&)> handler) {
    auto keys = lumi::KeyListener::create();
    keys->onKeyPressed = std::move(handler);
    lumi::Director::getInstance().eventDispatcher().addKeyListener(keys, owner);
}

// Both targets are absolute scales, so the node should rest at scale 1; a different scale would be
// lost in the first cycle.
void pulseForever(lumi::Node* node) {
    node->runAction(lumi::RepeatForever::create(lumi::Sequence::create(
        lumi::ScaleTo::create(1.0, 0.9f), lumi::ScaleTo::create(1.0, 1.0f))));
}

void rollInBalls(lumi::Node* root) {
    // Both names must exist under the root. The move is relative: a ball ends 700 to the right of
    // where the scene file puts it.
    for (const char* name : {"ball_1", "ball_2"}) {
        lumi::requireChild<lumi::Node>(root, name)
            ->runAction(lumi::Sequence::create(
                lumi::DelayTime::create(0.5),
                lumi::EaseQuadraticOut::create(lumi::MoveBy::create(1.0, {700, 0})),
                lumi::ScaleBy::create(0.3, 1.0f, 0.5f)));
    }
}

}  // namespace lumidrift
