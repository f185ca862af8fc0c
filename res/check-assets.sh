#!/usr/bin/env bash
# Checks a built resource folder against the asset list and against the game's code:
#   check-assets.sh ASSETS.txt RES_DIR SOURCE_ROOT
# - every listed picture is a PNG of the listed pixel size;
#   every sound is a mono 44.1 kHz MP3 between 0.05 and 0.85 s long that does not clip;
#   the font is a TrueType file, and every other listed file is there and not empty;
# - every picture in the folder is listed, so no picture goes unchecked;
# - every asset name quoted in the game's code and scene files is in the folder.
# Prints one line per fault and exits 1 if there was any.
set -euo pipefail

assets=$1
res=$2
root=$3
sox=${SOX:-sox}
faults=0

fault() {
  echo "AssetsComplete: $*"
  faults=$((faults + 1))
}

# Width and height of a PNG, read from its header: the IHDR chunk always comes first.
png_size() {
  local bytes
  bytes=($(od -An -tu1 -N24 "$1"))
  if [[ ${#bytes[@]} -lt 24 || "${bytes[*]:0:4}" != "137 80 78 71" ]]; then
    echo "not-a-png"
    return
  fi
  echo "$(((bytes[16] << 24) | (bytes[17] << 16) | (bytes[18] << 8) | bytes[19]))" \
    "$(((bytes[20] << 24) | (bytes[21] << 16) | (bytes[22] << 8) | bytes[23]))"
}

check_picture() {
  local size
  size=$(png_size "$res/$1")
  [[ "$size" == "$2 $3" ]] || fault "$1 is $size, expected $2 $3 pixels"
}

check_sound() {
  local file=$res/$1 rate channels seconds peak
  rate=$("$sox" --i -r "$file" 2>/dev/null) || { fault "$1 is not a sound sox can read"; return; }
  channels=$("$sox" --i -c "$file")
  seconds=$("$sox" --i -D "$file")
  peak=$("$sox" "$file" -n stat 2>&1 | awk '/^Maximum amplitude/ {max = $3} /^Minimum amplitude/ {min = -$3} END {print (max > min ? max : min)}')
  [[ "$(head -c 3 "$file" | od -An -tx1 | tr -d ' ')" =~ ^(fffb|fff3|494433) ]] || fault "$1 is not an MP3"
  [[ "$rate" == 44100 ]] || fault "$1 is sampled at $rate Hz, expected 44100"
  [[ "$channels" == 1 ]] || fault "$1 has $channels channels, expected 1"
  awk -v s="$seconds" 'BEGIN {exit !(s >= 0.05 && s <= 0.85)}' || fault "$1 lasts $seconds s, expected 0.05 to 0.85"
  awk -v p="$peak" 'BEGIN {exit !(p < 0.98)}' || fault "$1 peaks at $peak, so it may clip"
}

check_font() {
  [[ "$(od -An -tx1 -N4 "$res/$1" | tr -d ' ')" == 00010000 ]] || fault "$1 is not a TrueType font"
}

listed=()
while read -r kind name width height; do
  [[ -z "$kind" || "$kind" == \#* ]] && continue
  listed+=("$name")
  if [[ ! -s "$res/$name" ]]; then
    fault "$name is missing from $res"
    continue
  fi
  case $kind in
    picture) check_picture "$name" "$width" "$height" ;;
    sound) check_sound "$name" ;;
    font) check_font "$name" ;;
    file) ;;
    *) fault "unknown kind '$kind' for $name in $assets" ;;
  esac
done <"$assets"

for picture in "$res"/*.png; do
  [[ -e "$picture" ]] || continue
  name=${picture##*/}
  [[ " ${listed[*]} " == *" $name "* ]] || fault "$name is in $res but not in $assets"
done

# Asset names as the game quotes them: pictures and scene files by their bare names,
# sounds under audio/, the font under font/. Test fixtures are not the game's.
game_folders=()
for folder in app board data engine menus play ui util res/scenes; do
  [[ -d "$root/$folder" ]] && game_folders+=("$root/$folder")
done
if ((${#game_folders[@]})); then
  while read -r name; do
    [[ -e "$res/$name" ]] || fault "$name is used by the game but missing from $res"
  done < <(grep -rhoE '"([A-Za-z0-9_]+\.(png|csb)|audio/[A-Za-z0-9_]+\.mp3|font/[A-Za-z0-9_]+\.ttf)"' \
             "${game_folders[@]}" | tr -d '"' | sort -u)
fi

if ((faults)); then
  echo "AssetsComplete: $faults fault(s)"
  exit 1
fi
echo "AssetsComplete: every asset is in $res"
