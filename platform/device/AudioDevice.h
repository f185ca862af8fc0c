#pragma once

#include <string>

namespace lumi {

// What the audio player needs from a back end. Volumes are 0..1.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;

    // path is a full path; a file that cannot be played is ignored.
    virtual void playEffect(const std::string& path, float pitch, float pan, float gain) = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
};

}  // namespace lumi
