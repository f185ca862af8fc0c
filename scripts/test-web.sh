#!/usr/bin/env bash
# Builds the page (scripts/web.sh --build-only) unless --no-build, then runs
# the browser test in headless Chromium through CTest, against the desktop
# program's headless run built beside res/ in build-web/host/. Screenshots
# land in build-web/tests/screenshots/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
web=${LUMIDRIFT_WEB_BUILD_DIR:-$root/build-web}
if [[ ${1:-} != --no-build ]]; then
  "$root/scripts/web.sh" --build-only
fi
cmake --build "$web/host" --target lumidrift -j "$(nproc)" >/dev/null
cmake -S "$root/tests/web" -B "$web/tests" -DLUMIDRIFT_WEB_BUILD_DIR="$web" \
  -DLUMIDRIFT_DESKTOP_PROGRAM="$web/host/lumidrift" >/dev/null
ctest --test-dir "$web/tests" --output-on-failure
