#!/usr/bin/env bash
# Fetches the game's font, Pacifico (SIL Open Font License), from its npm
# package into .cache/fonts/ of the repository, with its licence. The font is
# never committed; the build copies it into res/font/. Does nothing when the
# font is already there, so the set-up and the build may both call it.
set -euo pipefail

package="@expo-google-fonts/pacifico@0.4.1"
root=$(cd "$(dirname "$0")/.." && pwd)
fonts="$root/.cache/fonts"
ttf="$fonts/Pacifico_400Regular.ttf"
licence="$fonts/LICENSE_FONT"

if [[ -s "$ttf" && -s "$licence" ]]; then
  exit 0
fi

command -v npm >/dev/null || { echo "fetch-font.sh: npm is needed to fetch $package" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# npm pack writes the package's tarball into the current folder and prints its name.
tarball=$(cd "$work" && npm pack --silent "$package" | tail -n 1)
tar -xzf "$work/$tarball" -C "$work" package/400Regular/Pacifico_400Regular.ttf package/LICENSE_FONT

mkdir -p "$fonts"
# Each file lands whole under its name at once, even when two builds fetch at the same time.
cp "$work/package/LICENSE_FONT" "$licence.$$" && mv "$licence.$$" "$licence"
cp "$work/package/400Regular/Pacifico_400Regular.ttf" "$ttf.$$" && mv "$ttf.$$" "$ttf"
echo "fetch-font.sh: Pacifico fetched into .cache/fonts/"
