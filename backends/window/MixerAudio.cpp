#include "backends/window/MixerAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace lumi {

namespace {

constexpr int kChannels = 16;
constexpr int kBufferFrames = 512;

int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// pan -1 is all left, 1 all right; the nearer side keeps full strength.
void setPan(const MixerLibrary& mixer, int channel, float pan) {
    float clamped = std::clamp(pan, -1.0f, 1.0f);
    auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - clamped)));
    auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + clamped)));
    // Both at 255 removes the panning a previous effect left on the channel.
    mixer.setPanning(channel, left, right);
}

}  // namespace

MixerAudio::MixerAudio() {
    if (!mixer_.loaded()) {
        std::fprintf(stderr, "lumidrift: no sound: %s\n", mixer_.error().c_str());
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "lumidrift: no sound: %s\n", SDL_GetError());
        return;
    }
    mixer_.init(MIX_INIT_MP3);
    // Buffers of 512 frames, 12 ms: SDL's mixing thread sleeps one between
    // fills and two more once told to close, so the close ends sooner, and a
    // tap is heard sooner, than with the 23 ms of 1024.
    if (mixer_.openAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
        std::fprintf(stderr, "lumidrift: no sound: %s\n", SDL_GetError());
        mixer_.quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    mixer_.allocateChannels(kChannels);
    open_ = true;
}

MixerAudio::~MixerAudio() {
    if (!open_) {
        return;
    }
    beginClose();
    closing_.join();
    // SDL counts its subsystems without a lock: this stays on the thread that
    // started it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::beginClose() {
    if (!playing()) {
        return;
    }
    // Halted here, the effects stop with the window rather than when the
    // mixing thread next wakes.
    mixer_.haltChannel(-1);
    closing_ = std::thread([this] { close(); });
}

// Nothing else touches the mixer once the close has begun. The effects go
// while the device is still open: freed after, each would leave SDL an error
// to keep for this thread, which SDL never gives back.
void MixerAudio::close() {
    for (auto& [path, chunk] : chunks_) {
        if (chunk != nullptr) {
            mixer_.freeChunk(chunk);
        }
    }
    mixer_.closeAudio();
    mixer_.quit();
}

void MixerAudio::playEffect(const std::string& path, float, float pan, float gain) {
    if (!playing()) {
        return;
    }
    Mix_Chunk* sound = chunk(path);
    int channel = mixer_.groupAvailable(-1);
    if (sound == nullptr || channel < 0) {
        return;
    }
    // Volume and pan are set before the channel starts, so the mixer thread
    // never plays a moment of the effect at the previous effect's settings.
    mixer_.volume(channel, mixerVolume(effectsVolume_ * std::clamp(gain, 0.0f, 1.0f)));
    setPan(mixer_, channel, pan);
    mixer_.playChannel(channel, sound, 0);
}

void MixerAudio::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void MixerAudio::setMusicVolume(float volume) {
    if (playing()) {
        mixer_.volumeMusic(mixerVolume(volume));
    }
}

void MixerAudio::pauseMusic() {
    if (playing()) {
        mixer_.pauseMusic();
    }
}

void MixerAudio::resumeMusic() {
    if (playing()) {
        mixer_.resumeMusic();
    }
}

Mix_Chunk* MixerAudio::chunk(const std::string& path) {
    auto found = chunks_.find(path);
    if (found != chunks_.end()) {
        return found->second;
    }
    Mix_Chunk* loaded = mixer_.loadWav(path.c_str());
    chunks_.emplace(path, loaded);
    return loaded;
}

}  // namespace lumi
