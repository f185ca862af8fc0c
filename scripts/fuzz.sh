#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and the sanitizers, a warning
# failing the build, into build-fuzz/ (or $LUMIDRIFT_FUZZ_DIR) and runs each
# for SECONDS (default 30), all at once, from a copy of its seed corpus in
# fuzz/corpus/. Fails when any target
# finds a crash, a leak, a hang or an allocation beyond the memory limit; the
# input that did it is kept in the run folder and named in the log.
# usage: scripts/fuzz.sh [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LUMIDRIFT_FUZZ_DIR:-$root/build-fuzz}
seconds=${1:-30}

# Longest input each reader is given: room for every real file of its kind,
# and for scene and settings files nested deep enough to exhaust the stack of
# a reader that recurses without a limit, or to grow many times over when
# saved again.
declare -A max_len=([scene-file]=262144 [scene-draw]=16384 [title-screen]=16384
  [settings-file]=262144 [script]=4096 [levels]=1024
  # Room for a few hundred touches, keys and frame steps.
  [play-screen]=4096)
# Targets that share another's seeds and dictionary.
declare -A seeds=([scene-draw]=scene-file [title-screen]=scene-file)

CXX=clang++ CC=clang cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DLUMIDRIFT_SANITIZE=ON -DLUMIDRIFT_FUZZ=ON -DLUMIDRIFT_BUILD_TESTS=OFF -DLUMIDRIFT_WERROR=ON \
  >/dev/null
targets=()
for name in "${!max_len[@]}"; do targets+=("lumidrift-fuzz-$name"); done
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

# The inputs a run finds are its own: the repository's corpus stays as it is.
runs="$build/fuzz-runs"
rm -rf "$runs"
pids=()
for name in "${!max_len[@]}"; do
  seed=${seeds[$name]:-$name}
  mkdir -p "$runs/$name/corpus" "$runs/$name/found"
  cp "$root/fuzz/corpus/$seed/"* "$runs/$name/corpus/"
  dictionary=()
  [[ -f "$root/fuzz/$seed.dict" ]] && dictionary=("-dict=$root/fuzz/$seed.dict")
  # Run in the run folder: a target's scratch files stay inside it.
  (cd "$runs/$name" &&
    "$build/fuzz/lumidrift-fuzz-$name" "${dictionary[@]}" -max_total_time="$seconds" \
      -artifact_prefix="$runs/$name/found/" \
      -rss_limit_mb=2048 -malloc_limit_mb=2048 -timeout=10 -max_len="${max_len[$name]}" \
      -close_fd_mask=3 -print_final_stats=1 "$runs/$name/corpus" >"$runs/$name/log" 2>&1) &
  pids+=("$!:$name")
done

failed=0
for entry in "${pids[@]}"; do
  pid=${entry%%:*} name=${entry#*:}
  log="$runs/$name/log"
  if wait "$pid"; then
    runs_done=$(grep -o 'number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
    echo "fuzz.sh: $name: ${runs_done:-?} runs, nothing found"
  else
    failed=1
    echo "fuzz.sh: $name found a fault, kept in $runs/$name/found/:" >&2
    # The report, from its first line on.
    sed -n '/ERROR\|runtime error\|deadly signal\|ALARM\|out-of-memory/,$p' "$log" | head -n 80 >&2
  fi
done
exit "$failed"
