#!/usr/bin/env bash
# A feel benchmark stopped by a signal while the game plays stops the game,
# removes every folder it made, on the disk and in memory, and says why it
# stopped: SIGTERM and SIGINT, each once a session is under way.
# usage: bench-feel-stopped.sh BENCHMARK
set -euo pipefail
bench=$1

if [[ ${2:-} != --inside ]]; then
  # A display of its own, so that the benchmark does not start again under
  # xvfb-run and the signal goes to the benchmark itself.
  exec xvfb-run -a -s "-screen 0 1280x1280x24" "$0" "$bench" --inside
fi

# The benchmark's folders in memory, where the system has them.
memory_folders() { ls -d /dev/shm/lumidrift-* 2>/dev/null || true; }

# Waits up to 60 s for a session's data folder inside the benchmark's own.
await_session() {
  for _ in $(seq 600); do
    compgen -G "$1/lumidrift-*/lumidrift-*" >/dev/null && return 0
    kill -0 "$2" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# What a benchmark that failed the test left goes with the test.
pid=
disk=
before=
cleanup() {
  if [[ -n $pid ]]; then
    kill -KILL "$pid" 2>/dev/null || true
  fi
  wait 2>/dev/null || true
  if [[ -n $disk ]]; then
    # A game its benchmark did not stop would go on writing there.
    pkill -KILL -f -- "--data-dir $disk/" || true
    rm -rf "$disk" "$disk.out"
  fi
  local folder
  for folder in $(memory_folders); do
    grep -qxF "$folder" <<<"$before" || rm -rf "$folder"
  done
}
trap cleanup EXIT

fail() {
  echo "bench-feel-stopped ($signal): $*" >&2
  exit 1
}

for signal in TERM INT; do
  disk=$(mktemp -d "${TMPDIR:-/tmp}/bench-feel-stopped.XXXXXX")
  before=$(memory_folders)
  TMPDIR=$disk "$bench" --wins 1 --rounds 1 >"$disk.out" 2>&1 &
  pid=$!
  await_session "$disk" "$pid" || fail "no session started: $(cat "$disk.out")"
  kill -s "$signal" "$pid"
  status=0
  wait "$pid" || status=$?
  number=$(kill -l "$signal")
  ((status == 128 + number)) || fail "exited with $status, not $((128 + number)): $(cat "$disk.out")"
  grep -q "stopped by signal $number" "$disk.out" || fail "did not say why: $(cat "$disk.out")"
  ! pgrep -f -- "--data-dir $disk/" >/dev/null || fail "the game still runs"
  [[ -z $(ls -A "$disk") ]] || fail "left $(ls -A "$disk") on the disk"
  [[ $(memory_folders) == "$before" ]] || fail "left $(memory_folders) in memory"
  rm -f "$disk.out"
  rmdir "$disk"
  disk=
done
