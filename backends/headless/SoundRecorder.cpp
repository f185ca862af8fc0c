/*
 * Turns audio calls into two lists in call order, stamped with a frame number that only
 * finishFrame moves on.
 */
#include "backends/headless/SoundRecorder.h"

namespace lumi {

void SoundRecorder::playEffect(const std::string& path, float pitch, float pan, float gain) {
    effects_.push_back({frame_, path, pitch, pan, gain, effectsVolume_});
}

void SoundRecorder::setMusicVolume(float volume) {
    // Stored before recording, because recordMusic copies this field into the new entry.
    musicVolume_ = volume;
    recordMusic(MusicChange::Kind::Volume);
}

void SoundRecorder::pauseMusic() {
    musicPaused_ = true;
    recordMusic(MusicChange::Kind::Pause);
}

void SoundRecorder::resumeMusic() {
    musicPaused_ = false;
    recordMusic(MusicChange::Kind::Resume);
}

void SoundRecorder::recordMusic(MusicChange::Kind kind) {
    musicChanges_.push_back({frame_, kind, musicVolume_});
}

}  // namespace lumi
