#include "backends/window/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace lumi {

namespace {

constexpr int kChannels = 16;

int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// pan -1 is all left, 1 all right; the nearer side keeps full strength.
void setPan(int channel, float pan) {
    float clamped = std::clamp(pan, -1.0f, 1.0f);
    auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - clamped)));
    auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + clamped)));
    // Both at 255 removes the panning a previous effect left on the channel.
    Mix_SetPanning(channel, left, right);
}

}  // namespace

MixerAudio::MixerAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "lumidrift: no sound: %s\n", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::fprintf(stderr, "lumidrift: no sound: %s\n", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
}

MixerAudio::~MixerAudio() {
    if (!open_) {
        return;
    }
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : chunks_) {
        if (chunk != nullptr) {
            Mix_FreeChunk(chunk);
        }
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::playEffect(const std::string& path, float, float pan, float gain) {
    if (!open_) {
        return;
    }
    Mix_Chunk* sound = chunk(path);
    int channel = Mix_GroupAvailable(-1);
    if (sound == nullptr || channel < 0) {
        return;
    }
    // Volume and pan are set before the channel starts, so the mixer thread
    // never plays a moment of the effect at the previous effect's settings.
    Mix_Volume(channel, mixerVolume(effectsVolume_ * std::clamp(gain, 0.0f, 1.0f)));
    setPan(channel, pan);
    Mix_PlayChannel(channel, sound, 0);
}

void MixerAudio::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void MixerAudio::setMusicVolume(float volume) {
    if (open_) {
        Mix_VolumeMusic(mixerVolume(volume));
    }
}

void MixerAudio::pauseMusic() {
    if (open_) {
        Mix_PauseMusic();
    }
}

void MixerAudio::resumeMusic() {
    if (open_) {
        Mix_ResumeMusic();
    }
}

Mix_Chunk* MixerAudio::chunk(const std::string& path) {
    auto found = chunks_.find(path);
    if (found != chunks_.end()) {
        return found->second;
    }
    Mix_Chunk* loaded = Mix_LoadWAV(path.c_str());
    chunks_.emplace(path, loaded);
    return loaded;
}

}  // namespace lumi
