#!/usr/bin/env bash
# Installs those of the given Debian packages that are missing, with apt-get,
# as root or through sudo. The name "program" stands for everything Quillmere
# needs to build, test and run; every other name is a Debian package.
#
# usage: scripts/install-packages.sh [program] [PACKAGE...]
# Used by setup.sh, sanitize.sh, fuzz.sh, check-windows.sh, make-sample.sh and the scripts in bench/
set -euo pipefail

PROGRAM_PACKAGES=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-translations-l10n libgl-dev libicu-dev libshp-dev libharfbuzz-dev
  fonts-ipamj-mincho fonts-ipafont fonts-ipaexfont
  xvfb xauth
)

wanted=()
for name in "$@"; do
  if [[ $name == program ]]; then
    wanted+=("${PROGRAM_PACKAGES[@]}")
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
