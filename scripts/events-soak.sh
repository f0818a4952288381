#!/usr/bin/env bash
# Long runs of the random event-sequence test with random seeds, until one
# fails or all have passed. Each run prints its seed; a failing run prints the
# shortest event sequence that still fails.
#   QUILLMERE_EVENTS_RUNS   number of runs (default 20)
#   QUILLMERE_EVENTS_COUNT  events per run (default 5000)
#   QUILLMERE_BUILD_DIR  build folder (default build; a sanitizer build works too)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${QUILLMERE_BUILD_DIR:-$ROOT/build}"
RUNS="${QUILLMERE_EVENTS_RUNS:-20}"
COUNT="${QUILLMERE_EVENTS_COUNT:-5000}"

# A fresh machine gets what the program needs, as the other scripts do.
if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
  QUILLMERE_BUILD_DIR="$BUILD_DIR" "$ROOT/scripts/setup.sh"
fi
cmake --build "$BUILD_DIR" -j2 --target tst_events

# A private home, so that nothing can reach the user's own settings.
HOME_DIR="$(mktemp -d)"
trap 'rm -rf "$HOME_DIR"' EXIT
mkdir -p "$HOME_DIR/config" "$HOME_DIR/run"
chmod 700 "$HOME_DIR/run"
export HOME="$HOME_DIR" XDG_CONFIG_HOME="$HOME_DIR/config" XDG_RUNTIME_DIR="$HOME_DIR/run"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"

for run in $(seq 1 "$RUNS"); do
  seed=$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')
  echo "run $run of $RUNS: seed $seed, $COUNT events"
  if ! QUILLMERE_EVENTS_SEED="$seed" QUILLMERE_EVENTS_COUNT="$COUNT" "$BUILD_DIR/tests/tst_events" -o -,txt; then
    echo "FAILED: QUILLMERE_EVENTS_SEED=$seed QUILLMERE_EVENTS_COUNT=$COUNT $BUILD_DIR/tests/tst_events"
    exit 1
  fi
done
echo "all $RUNS runs passed"
