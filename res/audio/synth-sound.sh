#!/usr/bin/env bash
# Renders one sound effect of the game from its recipe: synth-sound.sh RECIPE OUT.mp3
#
# A recipe is a small bash file that sets three things:
#   channels  how many voices its synth line makes (they are mixed down to one),
#   level     the peak level in dBFS the effect is normalised to (below 0, so it never clips),
#   effects   the sox effect chain after "sox -n", starting with "synth".
# The effect is rendered to WAV first. Its leading silence is cut, and a 2 ms fade-in put
# back so that the cut makes no click, because the MP3 encoder already adds its own delay
# of about 20 ms at the start that no effect can remove. Then it is normalised and encoded
# as mono MP3 at 44.1 kHz.
set -euo pipefail

recipe=$1
out=$2
sox=${SOX:-sox}
channels=1
level=-3
effects=()
# shellcheck source=/dev/null
source "$recipe"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$sox" -n -r 44100 -c "$channels" "$work/voices.wav" "${effects[@]}"
"$sox" "$work/voices.wav" "$work/mono.wav" remix - silence 1 1 0.1% fade q 0.002 gain -n "$level"
"$sox" "$work/mono.wav" -r 44100 -c 1 -C 128 "$work/effect.mp3"
mkdir -p "$(dirname "$out")"
mv "$work/effect.mp3" "$out"
