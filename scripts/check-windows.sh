#!/usr/bin/env bash
# The Windows check: builds the whole project for 64-bit Windows with MinGW-w64
# against the libraries of scripts/build-windows-deps.sh (built once per
# machine into its cache), warnings as errors; runs the test suite under Wine
# with Qt's offscreen platform; makes the package (zip and installer), installs
# it silently under Wine, starts the installed program with Qt's windows
# platform on a virtual X server, searches, takes a screenshot and checks
# that the settings went to Wine's registry.
#
# Build folder: build-windows (or QUILLMERE_WINDOWS_BUILD_DIR), with the Wine
# prefix (wine/), the package (package/) and the screenshot (quillmere.png).
# QUILLMERE_JOBS: parallel jobs of the builds and tests (default: the number
# of processors).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${QUILLMERE_WINDOWS_BUILD_DIR:-$ROOT/build-windows}"
CACHE="${QUILLMERE_WINDOWS_CACHE:-/var/cache/quillmere-windows}"
LIBRARY_ROOT="$CACHE/root"
WINE_RUN="$ROOT/packaging/windows/wine-run.sh"
TRIPLE=x86_64-w64-mingw32
JOBS="${QUILLMERE_JOBS:-$(nproc)}"

step_started=$SECONDS
step() {
  echo "Windows check: $1 took $((SECONDS - step_started)) s"
  step_started=$SECONDS
}

"$ROOT/scripts/install-packages.sh" program windows
"$ROOT/scripts/build-windows-deps.sh"
step "the libraries"

cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/MinGW-w64.cmake" -DQUILLMERE_WINDOWS_ROOT="$LIBRARY_ROOT" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$WINE_RUN"
cmake --build "$BUILD_DIR" -j"$JOBS"
step "the build"

# A Wine prefix of the build's own, so that nothing reaches the user's; no
# Mono or Gecko prompts, and no Linux menu entries for the Start menu's.
export WINEPREFIX="$BUILD_DIR/wine"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
if [[ ! -e $WINEPREFIX/system.reg ]]; then
  timeout 300 wineboot --init
  wineserver --wait
fi
# The offscreen platform on Windows reads fonts from QT_QPA_FONTDIR alone.
mkdir -p "$BUILD_DIR/fonts"
find /usr/share/fonts -type f \( -name '*.ttf' -o -name '*.otf' -o -name '*.ttc' \) \
  -exec ln -sf {} "$BUILD_DIR/fonts/" \;
step "the Wine prefix"

# The tests find the libraries' and the compiler's DLLs on WINEPATH.
WINEPATH="$(windows_path "$LIBRARY_ROOT/bin")"
for dll in libstdc++-6.dll libwinpthread-1.dll; do
  WINEPATH+=";$(windows_path "$(dirname "$("$TRIPLE-g++-posix" -print-file-name="$dll")")")"
done
(
  export WINEPATH QT_QPA_FONTDIR
  QT_QPA_FONTDIR="$(windows_path "$BUILD_DIR/fonts")"
  # Tests under Wine start slowly: one Wine server for the whole run.
  wineserver --persistent=60
  QT_QPA_PLATFORM=offscreen ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$JOBS"
)
step "the tests under Wine"

"$ROOT/packaging/windows/package.sh" "$BUILD_DIR" "$LIBRARY_ROOT" "$BUILD_DIR/package"
step "the package"

"$ROOT/packaging/windows/check-installer.sh" "$BUILD_DIR/package" "$BUILD_DIR/quillmere.png"
step "the installer and the program"
wineserver --kill
