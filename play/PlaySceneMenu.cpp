// The buttons around the board, the in-game menu, and the way out of a level.

#include "data/Category.h"
#include "data/SettingsKeys.h"
#include "platform/actions/CompositeActions.h"
#include "platform/actions/NodeActions.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Layout.h"
#include "play/PlayScene.h"
#include "ui/MessagePopup.h"
#include "ui/Navigation.h"

namespace lumidrift {

namespace {

void playTap() {
    lumi::AudioPlayer::getInstance().playEffect("audio/tap.mp3");
}

// Runs the action when a touch on the button ends inside it.
void onRelease(lumi::Button* button, std::function<void()> action) {
    button->addTouchEventListener(
        [action = std::move(action)](lumi::Widget*, lumi::Widget::TouchEventType type) {
            if (type == lumi::Widget::TouchEventType::Ended) {
                action();
            }
        });
}

}  // namespace

void PlayScene::setupButtons() {
    undo_.enableOffer();
    onRelease(buttonSound_, [this] { toggleSetting(settings_keys::kSoundOn); });
    onRelease(buttonDisableSwipe_, [this] { toggleSetting(settings_keys::kSwipeToUndo); });
    onRelease(buttonReset_, [this] { pressUndo(); });
    onRelease(buttonRestart_, [this] { pressRestart(); });
    onRelease(buttonMenu_, [this] { pressMenu(); });
    onRelease(buttonResume_, [this] { pressResume(); });
    onRelease(buttonShare_, [this] {
        playTap();
        layoutMenu_->setVisible(false);
        shareMode_ = "normal";
        shareScreenshot();
    });
    onRelease(buttonQuit_, [this] { pressQuit(); });
    setupKeys();
}

void PlayScene::pressUndo() {
    playTap();
    engine_->undo();
}

void PlayScene::pressQuit() {
    playTap();
    askQuit();
}

void PlayScene::pressRestart() {
    playTap();
    Navigation::get().openLevel(category_, level_);
}

void PlayScene::pressMenu() {
    playTap();
    layoutMenu_->setVisible(true);
    layoutMenu_->runAction(lumi::FadeIn::create(0.5));
}

void PlayScene::pressResume() {
    playTap();
    lumi::Layout* menu = layoutMenu_;
    menu->runAction(lumi::Sequence::create(
        lumi::FadeOut::create(0.5), lumi::CallFunc::create([menu] { menu->setVisible(false); })));
}

void PlayScene::setupMenu() {
    bool soundOn = settings_.getBool(settings_keys::kSoundOn);
    buttonSound_->setTitleText(soundOn ? "Sound On" : "Sound Off");
    float volume = soundOn ? 1.0f : 0.0f;
    lumi::AudioPlayer::getInstance().setBackgroundMusicVolume(volume);
    lumi::AudioPlayer::getInstance().setEffectsVolume(volume);
    bool swipeToUndo = settings_.getBool(settings_keys::kSwipeToUndo);
    buttonDisableSwipe_->setTitleText(swipeToUndo ? "Swipe to Undo On" : "Swipe to Undo Off");
}

void PlayScene::toggleSetting(std::string_view key) {
    // The tap goes out before a sound switch changes the volume.
    playTap();
    settings_.setBool(key, !settings_.getBool(key));
    setupMenu();
}

void PlayScene::askQuit() {
    MessagePopup::create()->showMessage(
        root_, "Are you sure you want to quit this level?", "Yes", "No", true,
        [] { Navigation::get().openCategories(); }, {}, 1000);
}

}  // namespace lumidrift
