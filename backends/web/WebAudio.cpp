#include "backends/web/WebAudio.h"

#include <emscripten.h>

#include <algorithm>

namespace lumi {

namespace {

// Decoding is asynchronous: the first play of a file starts once it is
// decoded; a file that cannot be read or decoded is remembered as silent.
EM_JS(void, playInBrowser, (const char* file, float rate, float pan, float gain), {
    const audio = Module.lumidriftAudio || (Module.lumidriftAudio = {buffers : new Map()});
    if (!audio.context) {
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) {
            return;
        }
        audio.context = new Context();
    }
    const context = audio.context;
    if (context.state == "suspended") {
        context.resume();
    }
    const name = UTF8ToString(file);
    let decoded = audio.buffers.get(name);
    if (decoded == undefined) {
        try {
            const bytes = FS.readFile(name);
            decoded = context.decodeAudioData(bytes.buffer).catch(function() { return null; });
        } catch (error) {
            decoded = Promise.resolve(null);
        }
        audio.buffers.set(name, decoded);
    }
    decoded.then(function(buffer) {
        if (!buffer || context.state != "running") {
            return;
        }
        const source = context.createBufferSource();
        source.buffer = buffer;
        source.playbackRate.value = rate;
        const panner = context.createStereoPanner();
        panner.pan.value = pan;
        const volume = context.createGain();
        volume.gain.value = gain;
        source.connect(panner).connect(volume).connect(context.destination);
        source.start();
    });
});

}  // namespace

void WebAudio::playEffect(const std::string& path, float pitch, float pan, float gain) {
    float volume = std::clamp(gain * effectsVolume_, 0.0f, 1.0f);
    if (volume > 0 && pitch > 0) {
        playInBrowser(path.c_str(), pitch, std::clamp(pan, -1.0f, 1.0f), volume);
    }
}

}  // namespace lumi
