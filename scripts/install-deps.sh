#!/usr/bin/env bash
# Installs what building, playing and testing Lumidrift need on Debian 12, and
# fetches the game's font. Safe to run again: it installs only what is missing.
# Arguments are further Debian packages to install the same way.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git clang-format
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  nlohmann-json3-dev libstb-dev
  librsvg2-bin sox libsox-fmt-mp3
  xvfb xauth
  openbox xdotool x11-utils
  libgtest-dev libgmock-dev libbenchmark-dev strace
  clang libclang-rt-14-dev
)
# Callers may ask for more: scripts/web.sh adds the browser build's packages.
packages+=("$@")
# The font comes from the npm registry; any Node.js with npm will do.
command -v npm >/dev/null || packages+=(nodejs npm)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing+=("$package")
done

if ((${#missing[@]})); then
  sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

"$(dirname "$0")/fetch-font.sh"
