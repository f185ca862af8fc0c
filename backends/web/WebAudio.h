#pragma once

#include "platform/device/AudioDevice.h"

namespace lumi {

// Sound effects through Web Audio: each file is read from the page's file
// system and decoded once (decodeAudioData), then played with its pitch as
// the playback rate, a stereo panner and a gain. Browsers keep sound off
// until the first tap or key: the context is made in that gesture, and
// effects asked for before it are dropped, but for those of a finger still
// down, which play as it lifts. The game has no music yet, so the music
// calls only keep their volume.
class WebAudio : public AudioDevice {
  public:
    WebAudio();
    void playEffect(const std::string& path, float pitch, float pan, float gain) override;
    void setEffectsVolume(float volume) override { effectsVolume_ = volume; }
    void setMusicVolume(float) override {}
    void pauseMusic() override {}
    void resumeMusic() override {}

  private:
    float effectsVolume_ = 1;
};

}  // namespace lumi
