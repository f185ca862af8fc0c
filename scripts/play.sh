#!/usr/bin/env bash
# One command from a fresh Debian 12 machine to a running game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
# Warnings never stop the game being built, even in a folder the tests built.
"$root/scripts/build.sh" -DLUMIDRIFT_WERROR=OFF
exec "${LUMIDRIFT_BUILD_DIR:-$root/build}/lumidrift" "$@"
