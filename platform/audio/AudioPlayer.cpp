#include "platform/audio/AudioPlayer.h"

#include <algorithm>

#include "platform/device/AudioDevice.h"
#include "platform/director/Director.h"
#include "platform/director/FileUtils.h"

namespace lumi {

AudioPlayer& AudioPlayer::getInstance() {
    return Director::getInstance().audioPlayer();
}

void AudioPlayer::attach(AudioDevice* device, const FileUtils* files) {
    device_ = device;
    files_ = files;
    if (device_ != nullptr) {
        device_->setEffectsVolume(effectsVolume_);
        device_->setMusicVolume(musicVolume_);
    }
}

void AudioPlayer::playEffect(const std::string& name, float pitch, float pan, float gain) {
    if (device_ == nullptr || files_ == nullptr) {
        return;
    }
    std::string path = files_->fullPathForFilename(name);
    if (!path.empty()) {
        device_->playEffect(path, pitch, pan, gain);
    }
}

void AudioPlayer::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (device_ != nullptr) {
        device_->setEffectsVolume(effectsVolume_);
    }
}

void AudioPlayer::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (device_ != nullptr) {
        device_->setMusicVolume(musicVolume_);
    }
}

void AudioPlayer::pauseBackgroundMusic() {
    if (device_ != nullptr) {
        device_->pauseMusic();
    }
}

void AudioPlayer::resumeBackgroundMusic() {
    if (device_ != nullptr) {
        device_->resumeMusic();
    }
}

}  // namespace lumi
