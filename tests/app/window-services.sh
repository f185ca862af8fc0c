#!/usr/bin/env bash
# Starts the real game in a window under Xvfb and uses each of the desktop's
# services as a player would, checking what the player sees and gets: rating
# opens the store page through xdg-open (a stand-in here, which only notes
# the link) and says so; the invitation puts its text and link on the
# clipboard, read back from outside the game; a shared picture lands in the
# XDG pictures folder; "View Ad" pressed too soon, a capture into a folder
# that cannot be made, and a desktop without xdg-open each say so. Every
# notice is taken as a screenshot into WORKDIR.
# usage: window-services.sh LUMIDRIFT PNGCHECK CLIPBOARD_PROBE WORKDIR
set -euo pipefail
program=$1
pngcheck=$2
probe=$3
work=$4
rm -rf "$work"
mkdir -p "$work/home/.config" "$work/bin" "$work/nobin"
cd "$work"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
printf 'XDG_PICTURES_DIR="$HOME/Pictures"\n' > "$XDG_CONFIG_HOME/user-dirs.dirs"
printf '#!/bin/sh\nprintf "%%s\\n" "$1" >> "%s/opened.txt"\n' "$work" > bin/xdg-open
chmod +x bin/xdg-open
export PATH=$work/bin:$PATH SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
link=https://play.google.com/store/apps/details?id=com.lumidrift.game
invitation="#lumidrift - can you solve it? $link"

in_x() {
  xvfb-run -a -s "-screen 0 1280x1280x24" "$@"
}

# The text of a notice as the dump holds it.
expect_notice() {
  local dump=$1 text=$2
  grep -q '"name": "text_notice"' "$dump" || { echo "no notice in $dump" >&2; exit 1; }
  grep -qF "\"text\": \"$text" "$dump" || { echo "$dump: no notice \"$text\"" >&2; exit 1; }
}

# Title, its bonus, the categories, the about panel.
to_about='2.0 tap 320 710
3.0 tap 320 1022
5.0 tap 576 64'

cat > categories.txt <<SCRIPT
$to_about
6.0 tap 320 680
6.5 screenshot rate.png
6.5 dump rate.json
7.0 tap 320 775
7.5 screenshot invitation.png
7.5 dump invitation.json
12.0 quit
SCRIPT
# The probe pastes while the game, which owns the clipboard, still runs.
in_x bash -c '"$1" --data-dir categories --today 2026-01-05 --script categories.txt &
              game=$!
              "$2" "$3" 60 > clipboard.txt || { kill $game; exit 1; }
              wait $game' _ "$program" "$probe" "$invitation"
grep -qxF "$invitation" clipboard.txt
grep -qxF "$link" opened.txt
expect_notice rate.json "Opening the store page in your browser"
expect_notice invitation.json "Copied the text and link: paste them to share"

# A level: a share from the menu, then the ad, closed, and "View Ad" again
# within the second the next one takes to load.
cat > level.txt <<'SCRIPT'
2.0 tap 576 64
2.6 tap 320 668
3.2 screenshot share.png
3.2 dump share.json
4.0 tap 435 1056
4.6 key return
5.0 key escape
5.3 tap 435 1056
5.8 key return
6.1 screenshot ad.png
6.1 dump ad.json
7.0 quit
SCRIPT
in_x "$program" --data-dir level --start-level 1:1 --script level.txt
pictures=("$HOME"/Pictures/lumidrift-*.png)
[[ ${#pictures[@]} == 1 && -f ${pictures[0]} ]] || { echo "no picture in $HOME/Pictures" >&2; exit 1; }
"$pngcheck" "${pictures[0]}" 640 1136 8
expect_notice share.json "Saved the picture as ${pictures[0]}\\nCopied the text and link"
expect_notice ad.json "The next ad is still loading: try again in a moment"

# A data folder whose shared storage cannot be made: the capture names why.
mkdir blocked
echo "a file where the folder should be" > blocked/sdcard
cat > capture.txt <<'SCRIPT'
2.0 tap 576 64
2.6 tap 320 668
3.2 screenshot capture.png
3.2 dump capture.json
4.0 quit
SCRIPT
in_x "$program" --data-dir blocked --start-level 1:1 --script capture.txt
expect_notice capture.json \
  "The picture to share could not be saved: cannot create a temporary file beside $work/blocked/sdcard/screenshot.png: Not a directory"

# No xdg-open to hand the link to: the window says so, with the address.
cat > no-browser.txt <<SCRIPT
$to_about
6.0 tap 320 680
6.5 screenshot no-browser.png
6.5 dump no-browser.json
7.0 quit
SCRIPT
in_x env PATH="$work/nobin" "$program" --data-dir no-browser --today 2026-01-05 --script no-browser.txt
expect_notice no-browser.json "No browser could open the store page (xdg-open, which opens links, is not installed). Its address is $link"
[[ $(wc -l < opened.txt) == 1 ]]

for shot in rate invitation share ad capture no-browser; do
  "$pngcheck" "$shot.png" 640 1136 8
done
