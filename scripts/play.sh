#!/usr/bin/env bash
# One command from a fresh Debian 12 machine to a running game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
exec "${LUMIDRIFT_BUILD_DIR:-$root/build}/lumidrift" "$@"
