#!/usr/bin/env bash
# F11 on the real game under a bare X server and under a window manager
# (openbox): the first F11 makes the X window itself cover the display, the
# second gives back its size and place. Under the window manager a frame
# taller than the screen starts with the window, title bar and edges
# included, inside the display. Geometry is the X server's own, read with
# xwininfo and xprop.
# usage: window-fullscreen.sh LUMIDRIFT WORKDIR
set -euo pipefail
program=$1
work=$2
screen=1280

if [[ ${3:-} != --inside ]]; then
  for tool in xvfb-run xdotool xwininfo xprop openbox; do
    command -v "$tool" >/dev/null ||
      { echo "window-fullscreen: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
  done
  rm -rf "$work"
  mkdir -p "$work"
  # Each case gets a fresh X server, so no window manager outlives its case.
  SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
    xvfb-run -a -s "-screen 0 ${screen}x${screen}x24" "$0" "$program" "$work" --inside bare
  SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
    xvfb-run -a -s "-screen 0 ${screen}x${screen}x24" "$0" "$program" "$work" --inside managed
  exit 0
fi

mode=$4
game=
manager=
cleanup() {
  [[ -n $game ]] && kill "$game" 2>/dev/null
  [[ -n $manager ]] && kill "$manager" 2>/dev/null
  wait 2>/dev/null || true
}
trap cleanup EXIT

fail() {
  echo "window-fullscreen ($mode): $*" >&2
  exit 1
}

# Waits up to 10 s for a command to succeed: the X server and the window
# manager apply changes a little later.
await() {
  for _ in $(seq 100); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# x y width height of the window's own area, as the X server has it.
geometry() {
  xwininfo -id "$window" |
    awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
         /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}'
}

is_at() { [[ $(geometry) == "$1" ]]; }

# left right top bottom of the window manager's frame; none without one.
frame_extents() {
  xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ','
}

inside_screen() {
  local extents x y w h left right top bottom
  extents=$(frame_extents)
  [[ -n $extents ]] || return 1
  read -r left right top bottom <<<"$extents"
  read -r x y w h <<<"$(geometry)"
  ((top > 0 && x - left >= 0 && y - top >= 0 && x + w + right <= screen &&
    y + h + bottom <= screen))
}

# The game sets the size and then the place, so a window between the two is
# inside the screen but not yet where it stays: centred, to a pixel.
centred() {
  local extents x y w h left right top bottom
  read -r left right top bottom <<<"$(frame_extents)"
  read -r x y w h <<<"$(geometry)"
  local across=$(((x - left) - (screen - x - w - right)))
  local down=$(((y - top) - (screen - y - h - bottom)))
  ((across >= -1 && across <= 1 && down >= -1 && down <= 1))
}

settled_inside_screen() { inside_screen && centred; }

start_game() {
  mkdir -p "$work/data-$mode"
  "$program" --data-dir "$work/data-$mode" --frame "$1" --frames 3600 \
    >"$work/game-$mode.log" 2>&1 &
  game=$!
  await xdotool search --name '^Lumidrift$' >/dev/null || fail "no window appeared"
  window=$(xdotool search --name '^Lumidrift$' | head -1)
}

press_f11() {
  xdotool key --window "$window" F11
}

if [[ $mode == managed ]]; then
  openbox --startup "touch $work/managing" >/dev/null 2>&1 &
  manager=$!
  await test -e "$work/managing" || fail "openbox did not start"
  start_game 1080x2400
  await settled_inside_screen || fail "the window and its frame ($(geometry); frame $(frame_extents)) run off the ${screen} x ${screen} screen or are not centred on it"
else
  start_game 640x1136
  await is_at "320 72 640 1136" || fail "the window started at $(geometry)"
fi
windowed=$(geometry)
press_f11
await is_at "0 0 $screen $screen" || fail "after F11 the window is at $(geometry), not over the whole screen"
press_f11
await is_at "$windowed" || fail "after a second F11 the window is at $(geometry), not back at $windowed"
