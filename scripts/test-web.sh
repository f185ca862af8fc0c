#!/usr/bin/env bash
# Builds the page (scripts/web.sh --build-only) unless --no-build, then runs
# the browser test in headless Chromium through CTest. Screenshots land in
# build-web/tests/screenshots/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
web=${LUMIDRIFT_WEB_BUILD_DIR:-$root/build-web}
if [[ ${1:-} != --no-build ]]; then
  "$root/scripts/web.sh" --build-only
fi
cmake -S "$root/tests/web" -B "$web/tests" -DLUMIDRIFT_WEB_BUILD_DIR="$web" >/dev/null
ctest --test-dir "$web/tests" --output-on-failure
