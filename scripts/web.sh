#!/usr/bin/env bash
# Builds the game for the browser into build-web/ and serves its page on
# 127.0.0.1. --build-only builds and exits; --test builds and runs the
# browser test (scripts/test-web.sh). A number is the port to serve on
# (default 8080).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
web=${LUMIDRIFT_WEB_BUILD_DIR:-$root/build-web}
mode=serve
port=8080
for argument in "$@"; do
  case $argument in
    --build-only) mode=build ;;
    --test) mode=test ;;
    [0-9]*) port=$argument ;;
    *) echo "usage: scripts/web.sh [--build-only | --test] [PORT]" >&2; exit 2 ;;
  esac
done

# The desktop set-up brings the tools that render res/ and the headers the
# wasm build borrows; the browser adds its own.
"$root/scripts/install-deps.sh" emscripten chromium-headless-shell python3-websockets

# res/ is rendered by host programs. A desktop build given in
# LUMIDRIFT_WEB_HOST_DIR (the test command's own) is used as it is; else a
# desktop configuration of our own builds just that.
host=${LUMIDRIFT_WEB_HOST_DIR:-$web/host}
if [[ -z ${LUMIDRIFT_WEB_HOST_DIR:-} ]]; then
  cmake -S "$root" -B "$host" -DLUMIDRIFT_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$host" --target lumidrift_res -j "$(nproc)"

# Debian's emcc wants its own Node.js modules, whichever node is first on PATH.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# The test run sets LUMIDRIFT_WERROR=ON: there a warning fails the build.
emcmake cmake -S "$root" -B "$web" -DCMAKE_BUILD_TYPE=Release -DLUMIDRIFT_WEB_RES_DIR="$host/res" \
  -DLUMIDRIFT_WERROR="${LUMIDRIFT_WERROR:-OFF}" >/dev/null
cmake --build "$web" -j "$(nproc)"

case $mode in
  build) exit 0 ;;
  test) exec "$root/scripts/test-web.sh" --no-build ;;
esac
echo "Lumidrift is at http://127.0.0.1:$port/ (Ctrl-C stops it)"
cd "$web"
exec python3 -m http.server --bind 127.0.0.1 "$port"
