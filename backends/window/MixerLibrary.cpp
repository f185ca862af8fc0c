#include "backends/window/MixerLibrary.h"

#include <dlfcn.h>

namespace lumi {

namespace {

constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

}  // namespace

// Bound lazily, unlike SDL_LoadObject's: each function is looked up when it
// is first called. The mixer pulls in a dozen decoder libraries whose
// functions the game's MP3 effects never call; binding them all up front was
// a third of the load.
MixerLibrary::MixerLibrary() : handle_(dlopen(kLibrary, RTLD_LAZY | RTLD_LOCAL)) {
    if (handle_ == nullptr) {
        const char* why = dlerror();
        error_ = std::string("cannot load ") + kLibrary + ": " + (why != nullptr ? why : "");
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
        dlclose(handle_);
        handle_ = nullptr;
    }
}

// The library stays loaded once found, as it would if the program were linked
// with it: unloading it at exit gains nothing, and takes away the decoder
// libraries it pulled in, whose blocks still held then look leaked from
// nowhere to the leak checker.
MixerLibrary::~MixerLibrary() = default;

template <typename Function>
bool MixerLibrary::find(Function& function, const char* name) {
    function = reinterpret_cast<Function>(dlsym(handle_, name));
    if (function == nullptr) {
        error_ = std::string(kLibrary) + " has no " + name;
        return false;
    }
    return true;
}

}  // namespace lumi
