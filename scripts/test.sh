#!/usr/bin/env bash
# One command from a fresh Debian 12 machine to every test passing, the
# game's page in headless Chromium included, then a short run of every fuzz
# target.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LUMIDRIFT_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
# A warning fails the build here, so that none creeps in.
"$root/scripts/build.sh" -DLUMIDRIFT_WERROR=ON
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
# The page is built against the desktop build just tested: its res/ and its
# headless program, whose scene graphs the browser's must match.
LUMIDRIFT_WEB_HOST_DIR=$build LUMIDRIFT_WERROR=ON "$root/scripts/test-web.sh"
"$root/scripts/fuzz.sh" 30
