/*
 * Forwards sound requests to the attached device and drops them while there is none. Volumes are
 * the exception: they are kept here, so one set before attach still reaches the device.
 */
#include "platform/audio/AudioPlayer.h"

#include <algorithm>
#include <utility>

#include "platform/device/AudioDevice.h"

namespace lumi {

void AudioPlayer::attach(AudioDevice* device, PathResolver resolvePath) {
    device_ = device;
    resolvePath_ = std::move(resolvePath);
    // Null detaches the player; the volumes stay for the next device.
    if (device_ != nullptr) {
        device_->setEffectsVolume(effectsVolume_);
        device_->setMusicVolume(musicVolume_);
    }
}

void AudioPlayer::playEffect(const std::string& name, float pitch, float pan, float gain) {
    // Calling an empty resolver would throw std::bad_function_call.
    if (device_ == nullptr || !resolvePath_) {
        return;
    }
    std::string path = resolvePath_(name);
    if (!path.empty()) {
        device_->playEffect(path, pitch, pan, gain);
    }
}

void AudioPlayer::setEffectsVolume(float volume) {
    // Clamped before it is kept, so 1.5 is stored and sent as 1.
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
