#!/usr/bin/env bash
# Builds the dBASE fuzzer (clang, libFuzzer, ASan, UBSan) and runs it for a
# bounded time over a copy of the committed corpus: scripts/fuzz.sh [seconds]
# (default 60). QUILLMERE_FUZZ_JOBS=2 runs two fuzzing processes over the same
# corpus, each logging to build-fuzz/fuzz-N.log. A crash, leak
# or input slower than one second fails the run and leaves the input in
# build-fuzz/artifacts/. Build folder: build-fuzz (or QUILLMERE_FUZZ_BUILD_DIR).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${QUILLMERE_FUZZ_BUILD_DIR:-$ROOT/build-fuzz}"
SECONDS_TO_RUN="${1:-60}"
JOBS="${QUILLMERE_FUZZ_JOBS:-1}"

# libFuzzer ships with clang's runtime libraries, which the normal build does not need.
"$ROOT/scripts/install-packages.sh" program clang libclang-rt-dev

CXX=clang++ cmake -S "$ROOT/tests/fuzz" -B "$BUILD_DIR"
cmake --build "$BUILD_DIR" -j"$(nproc)" --target dbf_fuzzer

mkdir -p "$BUILD_DIR/corpus" "$BUILD_DIR/artifacts"
cp "$ROOT/tests/fuzz/corpus/"* "$BUILD_DIR/corpus/"

# Each input is written to a scratch folder: in memory where the machine has it.
if [[ -d /dev/shm && -w /dev/shm ]]; then export TMPDIR=/dev/shm; fi
# A small quarantine and no malloc filling keep ASan's cost per input down;
# use-after-free within an input is still caught.
export ASAN_OPTIONS="max_malloc_fill_size=0:quarantine_size_mb=16:malloc_context_size=8${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"

FLAGS=(-dict="$ROOT/tests/fuzz/dbf.dict" -timeout=1 -max_len=8192 -rss_limit_mb=2048
       -max_total_time="$SECONDS_TO_RUN" -print_final_stats=1 -artifact_prefix="$BUILD_DIR/artifacts/")
# Separate processes rather than -fork: a forked job restarts the program's
# start-up every few seconds, which here costs more than the fuzzing. Each
# job's log is printed when it ends.
if ((JOBS > 1)); then FLAGS+=(-jobs="$JOBS" -workers="$JOBS"); fi
cd "$BUILD_DIR"
exec ./dbf_fuzzer "${FLAGS[@]}" corpus
