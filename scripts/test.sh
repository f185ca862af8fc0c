#!/usr/bin/env bash
# One command from a fresh Debian 12 machine to every test passing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LUMIDRIFT_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
