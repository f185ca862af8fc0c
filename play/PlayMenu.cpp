// The in-game menu and its switches.

#include "play/PlayMenu.h"

#include "data/SettingsKeys.h"
#include "platform/actions/CompositeActions.h"
#include "platform/actions/NodeActions.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/scenefile/RequiredChild.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Layout.h"
#include "play/PlayButtons.h"
#include "settings/SettingsKeyValueStore.h"

namespace lumidrift {

void PlayMenu::attach(lumi::Node* root) {
    opener_ = lumi::requireChild<lumi::Button>(root, "button_menu");
    layout_ = lumi::requireChild<lumi::Layout>(root, "layout_menu");
    resume_ = lumi::requireChild<lumi::Button>(layout_, "button_resume");
    restart_ = lumi::requireChild<lumi::Button>(layout_, "button_restart");
    sound_ = lumi::requireChild<lumi::Button>(layout_, "button_sound");
    share_ = lumi::requireChild<lumi::Button>(layout_, "button_share");
    swipeToUndo_ = lumi::requireChild<lumi::Button>(layout_, "button_disable_swipe");
    quit_ = lumi::requireChild<lumi::Button>(layout_, "button_quit");
    showSettings();
}

void PlayMenu::enable(MenuActions actions) {
    actions_ = std::move(actions);
    layout_->setVisible(false);
    layout_->setOpacity(0);
    onRelease(sound_, [this] { toggle(settings_keys::kSoundOn); });
    onRelease(swipeToUndo_, [this] { toggle(settings_keys::kSwipeToUndo); });
    onRelease(restart_, [this] { actions_.restart(); });
    onRelease(opener_, [this] { open(); });
    onRelease(resume_, [this] { resume(); });
    onRelease(share_, [this] {
        soundTap();
        layout_->setVisible(false);
        actions_.share();
    });
    onRelease(quit_, [this] { actions_.quit(); });
}

bool PlayMenu::isOpen() const {
    return layout_->isVisible();
}

void PlayMenu::open() {
    soundTap();
    layout_->setVisible(true);
    layout_->runAction(lumi::FadeIn::create(0.5));
}

void PlayMenu::resume() {
    soundTap();
    lumi::Layout* menu = layout_;
    menu->runAction(lumi::Sequence::create(
        lumi::FadeOut::create(0.5), lumi::CallFunc::create([menu] { menu->setVisible(false); })));
}

void PlayMenu::toggle(std::string_view key) {
    soundTap();
    settings_.setBool(key, !settings_.getBool(key));
    showSettings();
}

void applySoundSwitch(bool soundOn) {
    float volume = soundOn ? 1.0f : 0.0f;
    lumi::AudioPlayer::getInstance().setBackgroundMusicVolume(volume);
    lumi::AudioPlayer::getInstance().setEffectsVolume(volume);
}

void PlayMenu::showSettings() {
    bool soundOn = settings_.getBool(settings_keys::kSoundOn);
    sound_->setTitleText(soundOn ? "Sound On" : "Sound Off");
    applySoundSwitch(soundOn);
    bool swipeToUndo = settings_.getBool(settings_keys::kSwipeToUndo);
    swipeToUndo_->setTitleText(swipeToUndo ? "Swipe to Undo On" : "Swipe to Undo Off");
}

}  // namespace lumidrift
