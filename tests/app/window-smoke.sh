#!/usr/bin/env bash
# Starts the real game in a window under Xvfb, plays a short script and checks
# that the screenshot it took shows the game: the full frame, not a blank one.
# The same script run headless must leave the same scene graph: scripts run
# on the game clock, not the wall clock. Then the same on a landscape frame,
# where the game is a portrait frame between bars.
# usage: window-smoke.sh LUMIDRIFT PNGCHECK WORKDIR
set -euo pipefail
program=$1
pngcheck=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
cat > "$work/script.txt" <<'SCRIPT'
0.5 drag 100 500 400 500 0.2
1.0 tap 320 1020
1.5 screenshot window.png
1.6 dump window.json
2.0 quit
SCRIPT
cd "$work"
# The default Xvfb screen (1280x1024) is smaller than the 640x1136 frame; the
# window scales itself down to fit, while the game still sees the full frame.
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$program" --data-dir data --script script.txt --frames 600
"$pngcheck" window.png 640 1136 8
grep -q '"kind"' window.json
sed 's/window.json/headless.json/; /screenshot/d' script.txt > headless.txt
# A data folder of its own: a second launch the same day shows no bonus popup.
"$program" --headless --data-dir data-headless --script headless.txt
cmp window.json headless.json

# 1280 x 720: the bonus taken, a tap in the left bar that does nothing, then
# "Play" in the middle of the portrait frame opens the categories.
cat > wide.txt <<'SCRIPT'
1.0 tap 640 450
1.5 tap 10 360
2.0 tap 640 648
3.5 screenshot wide.png
3.6 dump wide.json
4.0 quit
SCRIPT
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$program" --frame 1280x720 --data-dir data-wide --script wide.txt --frames 600
"$pngcheck" wide.png 1280 720 8
grep -q '"button_about"' wide.json
sed 's/wide.json/wide-headless.json/; /screenshot/d' wide.txt > wide-headless.txt
"$program" --headless --frame 1280x720 --data-dir data-wide-headless --script wide-headless.txt
cmp wide.json wide-headless.json
