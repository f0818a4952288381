#!/usr/bin/env bash
# Installs those of the given Debian packages that are missing, with apt-get,
# as root or through sudo. The name "program" stands for everything Quillmere
# needs to build, test and run, "windows" for its Windows build; every other
# name is a Debian package.
#
# usage: scripts/install-packages.sh [program] [windows] [PACKAGE...]
# Used by setup.sh, sanitize.sh, fuzz.sh, check-windows.sh, make-sample.sh and the scripts in bench/
set -euo pipefail

PROGRAM_PACKAGES=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-translations-l10n libgl-dev libicu-dev libshp-dev libharfbuzz-dev
  fonts-ipamj-mincho fonts-ipafont fonts-ipaexfont
  xvfb xauth
)

# The Windows build (scripts/build-windows-deps.sh, scripts/check-windows.sh):
# the cross compiler, the tools that fetch and build the libraries' sources,
# Wine to run the result, NSIS and zip to package it, and what takes a
# screenshot of it on a virtual X server.
WINDOWS_PACKAGES=(
  g++-mingw-w64-x86-64-posix ninja-build dpkg-dev icu-devtools
  wine wine64 nsis zip
  xvfb xauth xdotool imagemagick
)

wanted=()
for name in "$@"; do
  if [[ $name == program ]]; then
    wanted+=("${PROGRAM_PACKAGES[@]}")
  elif [[ $name == windows ]]; then
    wanted+=("${WINDOWS_PACKAGES[@]}")
  else
    wanted+=("$name")
  fi
done

missing=()
for package in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
((${#missing[@]})) || exit 0

echo "Installing: ${missing[*]}"
SUDO=()
[[ $(id -u) -eq 0 ]] || SUDO=(sudo)
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
