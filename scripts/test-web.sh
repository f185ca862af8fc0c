#!/usr/bin/env bash
# Builds the page (scripts/web.sh --build-only) unless --no-build, then runs
# the browser test in headless Chromium through CTest, against the desktop
# program's headless run: the one built beside res/ in build-web/host/, or
# in LUMIDRIFT_WEB_HOST_DIR when that names a desktop build. Screenshots land
# in build-web/tests/screenshots/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
web=${LUMIDRIFT_WEB_BUILD_DIR:-$root/build-web}
if [[ ${1:-} != --no-build ]]; then
  "$root/scripts/web.sh" --build-only
fi
host=${LUMIDRIFT_WEB_HOST_DIR:-$web/host}
cmake --build "$host" --target lumidrift -j "$(nproc)" >/dev/null
cmake -S "$root/tests/web" -B "$web/tests" -DLUMIDRIFT_WEB_BUILD_DIR="$web" \
  -DLUMIDRIFT_DESKTOP_PROGRAM="$host/lumidrift" >/dev/null
ctest --test-dir "$web/tests" --output-on-failure -j 3
