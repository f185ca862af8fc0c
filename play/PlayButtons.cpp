#include "play/PlayButtons.h"

#include "platform/audio/AudioPlayer.h"
#include "platform/widgets/Button.h"

namespace lumidrift {

void soundTap() {
    lumi::AudioPlayer::getInstance().playEffect("audio/tap.mp3");
}

void onRelease(lumi::Button* button, std::function<void()> action) {
    button->addTouchEventListener(
        [action = std::move(action)](lumi::Widget*, lumi::Widget::TouchEventType type) {
            if (type == lumi::Widget::TouchEventType::Ended) {
                action();
            }
        });
}

}  // namespace lumidrift
