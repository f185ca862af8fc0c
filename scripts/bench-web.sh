#!/usr/bin/env bash
# Builds the page and its speed pages (scripts/web.sh --build-only) unless
# --no-build comes first, then measures them in headless Chromium: the play
# screen's busiest frame and the start-up to the first frame, each against
# raw WebGL, and the download size. One line per figure. Other arguments go
# to benchmarks/web/bench_web.py: --quick, --rounds N, --frames N, --loads N.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
web=${LUMIDRIFT_WEB_BUILD_DIR:-$root/build-web}
if [[ ${1:-} == --no-build ]]; then
  shift
else
  "$root/scripts/web.sh" --build-only
fi
# Debian's Python has the websockets module the DevTools client needs.
exec /usr/bin/python3 "$root/benchmarks/web/bench_web.py" "$web" "$@"
