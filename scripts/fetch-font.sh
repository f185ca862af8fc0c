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
# The exact files of that version: a package changed under the same version
# number is refused rather than built into the game.
ttf_sha256=4dac9db3fa9ca072f7861fd916bf04bdceac6069d0f3a886f5e523d922e918f1
licence_sha256=a47e5daeda73568969395c656823102678f2eefb0d7d7ecb47aac4cc17e42204

if [[ -s "$ttf" && -s "$licence" ]]; then
  exit 0
fi

command -v npm >/dev/null || { echo "fetch-font.sh: npm is needed to fetch $package" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# npm pack writes the package's tarball into the current folder and prints its name.
tarball=$(cd "$work" && npm pack --silent "$package" | tail -n 1)
tar -xzf "$work/$tarball" -C "$work" package/400Regular/Pacifico_400Regular.ttf package/LICENSE_FONT

check() {
  echo "$2  $1" | sha256sum --check --quiet --status || {
    echo "fetch-font.sh: $(basename "$1") from $package is not the expected file" >&2
    exit 1
  }
}
check "$work/package/400Regular/Pacifico_400Regular.ttf" "$ttf_sha256"
check "$work/package/LICENSE_FONT" "$licence_sha256"

mkdir -p "$fonts"
# Each file lands whole under its name at once, even when two builds fetch at the same time.
cp "$work/package/LICENSE_FONT" "$licence.$$" && mv "$licence.$$" "$licence"
cp "$work/package/400Regular/Pacifico_400Regular.ttf" "$ttf.$$" && mv "$ttf.$$" "$ttf"
echo "fetch-font.sh: Pacifico fetched into .cache/fonts/"
