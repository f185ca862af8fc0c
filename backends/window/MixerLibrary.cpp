#include "backends/window/MixerLibrary.h"

#include <SDL.h>

namespace lumi {

namespace {

constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

}  // namespace

MixerLibrary::MixerLibrary() : handle_(SDL_LoadObject(kLibrary)) {
    if (handle_ == nullptr) {
        error_ = std::string("cannot load ") + kLibrary + ": " + SDL_GetError();
        return;
    }
    bool all = find(init, "Mix_Init") && find(quit, "Mix_Quit") &&
               find(openAudio, "Mix_OpenAudio") && find(closeAudio, "Mix_CloseAudio") &&
               find(allocateChannels, "Mix_AllocateChannels") && find(loadWav, "Mix_LoadWAV") &&
               find(freeChunk, "Mix_FreeChunk") && find(groupAvailable, "Mix_GroupAvailable") &&
               find(volume, "Mix_Volume") && find(setPanning, "Mix_SetPanning") &&
               find(playChannel, "Mix_PlayChannel") && find(haltChannel, "Mix_HaltChannel") &&
               find(volumeMusic, "Mix_VolumeMusic") && find(pauseMusic, "Mix_PauseMusic") &&
               find(resumeMusic, "Mix_ResumeMusic");
    if (!all) {
        SDL_UnloadObject(handle_);
        handle_ = nullptr;
    }
}

MixerLibrary::~MixerLibrary() {
    if (handle_ != nullptr) {
        SDL_UnloadObject(handle_);
    }
}

template <typename Function>
bool MixerLibrary::find(Function& function, const char* name) {
    function = reinterpret_cast<Function>(SDL_LoadFunction(handle_, name));
    if (function == nullptr) {
        error_ = std::string(kLibrary) + " has no " + name;
        return false;
    }
    return true;
}

}  // namespace lumi
