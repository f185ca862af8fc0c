#pragma once

#include <string>

namespace lumi {

class AudioDevice;
class FileUtils;

// Plays the game's sounds through the back end's audio device. Names are
// resolved through the resource search paths; volumes are 0..1 and start at 1.
class AudioPlayer {
  public:
    static AudioPlayer& getInstance();

    void attach(AudioDevice* device, const FileUtils* files);

    // A one-shot effect. A name that is not found plays nothing.
    void playEffect(const std::string& name, float pitch = 1.0f, float pan = 0.0f,
                    float gain = 1.0f);
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();

  private:
    AudioDevice* device_ = nullptr;
    const FileUtils* files_ = nullptr;
    float effectsVolume_ = 1;
    float musicVolume_ = 1;
};

}  // namespace lumi
