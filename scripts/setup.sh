#!/usr/bin/env bash
# Installs what Quillmere needs to build, test and run on Debian or Ubuntu,
# then configures and builds it. Safe to run again: it installs only what is
# missing. Arguments go to CMake's configure step (bench/ turns the benchmarks on so).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${QUILLMERE_BUILD_DIR:-$ROOT/build}"

"$ROOT/scripts/install-packages.sh" program
cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE="${QUILLMERE_BUILD_TYPE:-RelWithDebInfo}" "$@"
cmake --build "$BUILD_DIR" -j"$(nproc)"
