#!/usr/bin/env bash
# Makes the bundled data again (sample/README.md): installs the generator's
# inputs, builds it and writes sample/database/Data.dbf and the radical
# pictures below the folder given (default: sample/).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="${1:-$ROOT/sample}"
"$ROOT/scripts/install-packages.sh" kanjidic-xml unicode-data fonts-noto-cjk zlib1g-dev libbz2-dev
"$ROOT/scripts/setup.sh"
BUILD_DIR="${QUILLMERE_BUILD_DIR:-$ROOT/build}"
cmake --build "$BUILD_DIR" --target quillmere-make-sample
QT_QPA_PLATFORM=offscreen "$BUILD_DIR/tools/quillmere-make-sample" /usr/share/edict/kanjidic2.xml.gz /usr/share/unicode \
  /usr/share/fonts/truetype/ipamj/ipamjm.ttf "$OUT"
