#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/device/AudioDevice.h"

namespace lumi {

// One effect as the game asked for it, with the effects volume in force then.
struct PlayedSound {
    std::uint64_t frame = 0;
    std::string path;
    float pitch = 1;
    float pan = 0;
    float gain = 1;
    float effectsVolume = 1;
};

struct MusicChange {
    enum class Kind { Volume, Pause, Resume };
    std::uint64_t frame = 0;
    Kind kind = Kind::Volume;
    // The music volume after the change.
    float volume = 1;
};

// An audio device that plays nothing and remembers everything, stamped with
// the number of the frame it happened in (frames count from 0).
class SoundRecorder : public AudioDevice {
  public:
    void playEffect(const std::string& path, float pitch, float pan, float gain) override;
    void setEffectsVolume(float volume) override { effectsVolume_ = volume; }
    void setMusicVolume(float volume) override;
    void pauseMusic() override;
    void resumeMusic() override;

    void finishFrame() { ++frame_; }
    std::uint64_t frame() const { return frame_; }

    const std::vector<PlayedSound>& effects() const { return effects_; }
    const std::vector<MusicChange>& musicChanges() const { return musicChanges_; }
    float effectsVolume() const { return effectsVolume_; }
    float musicVolume() const { return musicVolume_; }
    bool musicPaused() const { return musicPaused_; }

  private:
    void recordMusic(MusicChange::Kind kind);

    std::uint64_t frame_ = 0;
    float effectsVolume_ = 1;
    float musicVolume_ = 1;
    bool musicPaused_ = false;
    std::vector<PlayedSound> effects_;
    std::vector<MusicChange> musicChanges_;
};

}  // namespace lumi
