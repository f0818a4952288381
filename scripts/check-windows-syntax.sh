#!/usr/bin/env bash
# Compiles every source of src/ for Windows, syntax only, with MinGW-w64 from
# Debian: each source gets the include folders and macros the build gives it,
# plus the macros Qt's CMake would add to its target on Windows (UNICODE and
# _UNICODE unless the target switches them off), against this machine's Qt,
# ICU, shapelib and HarfBuzz headers, which do not depend on the platform.
# What it cannot check: linking, Qt's Windows-only headers and configuration,
# MSVC, and anything at run time (see README.md). Build folder: build (or
# QUILLMERE_BUILD_DIR); only configured here, not built.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${QUILLMERE_BUILD_DIR:-$ROOT/build}"
COMPILER=x86_64-w64-mingw32-g++

"$ROOT/scripts/install-packages.sh" program g++-mingw-w64-x86-64-posix
# Made afresh, so that a build that no longer lists its targets' macros fails.
rm -f "$BUILD_DIR/windows-defines.tsv"
cmake -S "$ROOT" -B "$BUILD_DIR" >/dev/null

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
# ICU's and shapelib's headers lie in /usr/include beside glibc's, which must
# not reach a Windows compile: only they are made visible.
mkdir "$WORK/include"
ln -s "$(pkg-config --variable=includedir icu-uc)/unicode" "$WORK/include/unicode"
ln -s "$(pkg-config --variable=includedir shapelib)/shapefil.h" "$WORK/include/shapefil.h"

cmake -DBUILD_DIR="$BUILD_DIR" -DSOURCE_DIR="$ROOT/src" -DOUTPUT="$WORK/sources.tsv" \
  -P "$ROOT/cmake/WindowsSourceFlags.cmake"

# The project's warnings, as errors. Linux Qt headers declare their exports
# without dllimport, which MinGW reports on every Qt header (-Wattributes).
FLAGS=(-fsyntax-only -std=c++17 -Wall -Wextra -Wpedantic -Werror -Wno-attributes -I"$WORK/include")
failed=0
checked=0
while IFS=$'\t' read -r -a fields; do
  source="${fields[0]}"
  if ! "$COMPILER" "${FLAGS[@]}" "${fields[@]:1}" "$source"; then
    echo "FAILED: ${source#"$ROOT/"}" >&2
    failed=$((failed + 1))
  fi
  checked=$((checked + 1))
done <"$WORK/sources.tsv"
echo "Windows syntax check: $checked sources, $failed failed"
((failed == 0))
