#pragma once

#include <SDL_mixer.h>

#include <string>

namespace lumi {

// SDL_mixer, loaded when the window opens its sound rather than when the
// program starts. Loading the mixer and the decoders it pulls in would cost
// a headless run, which never plays a sound, a quarter of its start-up.
class MixerLibrary {
  public:
    // Check loaded() before calling anything; error() says why not.
    MixerLibrary();
    ~MixerLibrary();
    MixerLibrary(const MixerLibrary&) = delete;
    MixerLibrary& operator=(const MixerLibrary&) = delete;

    bool loaded() const { return handle_ != nullptr; }
    const std::string& error() const { return error_; }

    decltype(&Mix_Init) init = nullptr;
    decltype(&Mix_Quit) quit = nullptr;
    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_LoadWAV) loadWav = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_GroupAvailable) groupAvailable = nullptr;
    decltype(&Mix_Volume) volume = nullptr;
    decltype(&Mix_SetPanning) setPanning = nullptr;
    decltype(&Mix_PlayChannel) playChannel = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_VolumeMusic) volumeMusic = nullptr;
    decltype(&Mix_PauseMusic) pauseMusic = nullptr;
    decltype(&Mix_ResumeMusic) resumeMusic = nullptr;

  private:
    template <typename Function>
    bool find(Function& function, const char* name);

    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace lumi
