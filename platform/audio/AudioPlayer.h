#pragma once

#include <functional>
#include <string>

namespace lumi {

class AudioDevice;

// Plays the game's sounds through the back end's audio device. Names are
// resolved by whoever attaches the device (the resource search paths);
// volumes are 0..1 and start at 1.
class AudioPlayer {
  public:
    // The full path of a sound's file, or "" for a name not found.
    using PathResolver = std::function<std::string(const std::string& name)>;

    // The director's one player; it is defined there, so that sound needs
    // nothing above the devices.
    static AudioPlayer& getInstance();

    void attach(AudioDevice* device, PathResolver resolvePath);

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
    PathResolver resolvePath_;
    float effectsVolume_ = 1;
    float musicVolume_ = 1;
};

}  // namespace lumi
