#!/usr/bin/env bash
# Builds everything with AddressSanitizer, LeakSanitizer and UBSan into
# build-sanitize/ (or $LUMIDRIFT_SANITIZE_DIR) and runs every test there; any
# sanitizer report fails its test, as a warning fails the build. Extra
# arguments go to CMake.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LUMIDRIFT_SANITIZE_DIR:-$root/build-sanitize}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMIDRIFT_SANITIZE=ON -DLUMIDRIFT_WERROR=ON "$@"
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
