#pragma once

#include <map>
#include <string>
#include <thread>

#include "backends/window/MixerLibrary.h"
#include "platform/device/AudioDevice.h"

namespace lumi {

// Real sound through SDL_mixer. Without an audio device it stays silent
// after one line on stderr, so the game runs the same on a machine without
// sound. Pitch is accepted and ignored: the game plays everything at normal
// pitch, and SDL_mixer has no pitch control. A change of the effects volume
// applies to the effects started after it.
//
// Closing the device waits on SDL's mixing thread, which sleeps out up to
// three buffers before it lets go. The window starts the close as the run's
// last frame begins and lets it run beside that frame and its own shutdown;
// whoever destroys this last waits only for what is left of it.
class MixerAudio : public AudioDevice {
  public:
    MixerAudio();
    // Finishes the close, starting it if beginClose() has not.
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    void playEffect(const std::string& path, float pitch, float pan, float gain) override;
    void setEffectsVolume(float volume) override;
    void setMusicVolume(float volume) override;
    void pauseMusic() override;
    void resumeMusic() override;

    // Silences every effect at once and closes the device on a thread of its
    // own; nothing plays after it, and a second call does nothing. Call it on
    // the thread that plays.
    void beginClose();

  private:
    bool playing() const { return open_ && !closing_.joinable(); }
    void close();

    // Null for a file that cannot be decoded, remembered so it is tried once.
    Mix_Chunk* chunk(const std::string& path);

    MixerLibrary mixer_;
    bool open_ = false;
    float effectsVolume_ = 1;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::thread closing_;
};

}  // namespace lumi
