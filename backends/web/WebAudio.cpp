#include "backends/web/WebAudio.h"

#include <emscripten.h>

#include <algorithm>

namespace lumi {

namespace {

// Browsers let a page start sound only inside a gesture: a tap's release, a
// click's press, a key other than Esc. The context is made and resumed in
// the first one the browser counts, so it has nothing to refuse. A finger that comes
// down first asks for its sounds before it lifts (the title goes on at the
// touch): those are held and played as it lifts. Before that, sounds are
// dropped, without any call to Web Audio.
EM_JS(void, listenForFirstGesture, (), {
    const audio = Module.lumidriftAudio = {buffers : new Map(), context : null, held : null};
    const kinds = [ "touchstart", "touchend", "touchcancel", "mousedown", "keydown" ];
    const stop = function() {
        for (const kind of kinds) {
            window.removeEventListener(kind, gesture, true);
        }
    };
    const gesture = function(event) {
        if (event.type == "touchstart") {
            audio.held = audio.held || [];
            return;
        }
        // A browser that says which events it counts is asked (a drag's lift
        // may not count); else Esc is the one key that does not.
        const counted = navigator.userActivation ? navigator.userActivation.isActive
                                                 : event.type != "keydown" || event.key != "Escape";
        if (event.type == "touchcancel" || !counted) {
            audio.held = null;
            return;
        }
        stop();
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) {
            return;
        }
        audio.context = new Context();
        audio.started = audio.context.resume().catch(function(){});
        const held = audio.held || [];
        audio.held = null;
        for (const sound of held) {
            audio.play(... sound);
        }
    };
    // Decoding is asynchronous: the first play of a file starts once it is
    // decoded; a file that cannot be read or decoded is remembered as silent.
    audio.play = function(name, rate, pan, gain) {
        const context = audio.context;
        if (!context) {
            if (audio.held && audio.held.length < 8) {
                audio.held.push([ name, rate, pan, gain ]);
            }
            return;
        }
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
        Promise.all([ decoded, audio.started ]).then(function(ready) {
            const buffer = ready[0];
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
    };
    for (const kind of kinds) {
        window.addEventListener(kind, gesture, true);
    }
});

EM_JS(void, playInBrowser, (const char* file, float rate, float pan, float gain),
      { Module.lumidriftAudio.play(UTF8ToString(file), rate, pan, gain); });

}  // namespace

WebAudio::WebAudio() {
    listenForFirstGesture();
}

void WebAudio::playEffect(const std::string& path, float pitch, float pan, float gain) {
    float volume = std::clamp(gain * effectsVolume_, 0.0f, 1.0f);
    if (volume > 0 && pitch > 0) {
        playInBrowser(path.c_str(), pitch, std::clamp(pan, -1.0f, 1.0f), volume);
    }
}

}  // namespace lumi
