#!/usr/bin/env bash
# One command from a fresh Debian 12 machine to every test passing, then a
# short run of every fuzz target.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LUMIDRIFT_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
"$root/scripts/fuzz.sh" 30
