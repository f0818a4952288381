#!/usr/bin/env bash
# Makes the bundled data again (sample/README.md): installs the generator's
# inputs, builds it and writes sample/database/Data.dbf and the radical
# pictures below the folder given (default: sample/).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="${1:-$ROOT/sample}"

# moji.db ships in this npm package; the integrity is the registry's, so a
# tarball that differs from the one the data was made from is refused.
MOJIDATA_PACKAGE=@mandel59/mojidata@1.8.1
MOJIDATA_INTEGRITY=sha512-OLA5LEmPHuVbdI8lGXwV3pGVpSIFAqU5+oqhPzK7q662ziWYMqxTGXoxfFb9dQCJ31WzSCG1C5rsUb2uynQhIQ==
MOJIDATA_CACHE="${QUILLMERE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quillmere}/mojidata-1.8.1"

"$ROOT/scripts/install-packages.sh" kanjidic-xml fonts-noto-cjk zlib1g-dev libsqlite3-dev
command -v npm >/dev/null || "$ROOT/scripts/install-packages.sh" npm

fetch_moji_db() {
  [[ -f $MOJIDATA_CACHE/moji.db ]] && return
  local work
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' RETURN
  (cd "$work" && npm pack --silent "$MOJIDATA_PACKAGE" >/dev/null)
  local tarball=("$work"/*.tgz)
  local expected actual
  expected="$(printf '%s' "${MOJIDATA_INTEGRITY#sha512-}" | base64 -d | od -An -tx1 -v | tr -d ' \n')"
  actual="$(sha512sum "${tarball[0]}" | cut -d' ' -f1)"
  if [[ $actual != "$expected" ]]; then
    echo "make-sample: $MOJIDATA_PACKAGE does not have the expected integrity hash" >&2
    exit 1
  fi
  mkdir -p "$MOJIDATA_CACHE"
  tar -xzf "${tarball[0]}" -C "$work" package/dist/moji.db
  mv "$work/package/dist/moji.db" "$MOJIDATA_CACHE/moji.db"
}

fetch_moji_db
"$ROOT/scripts/setup.sh"
BUILD_DIR="${QUILLMERE_BUILD_DIR:-$ROOT/build}"
cmake --build "$BUILD_DIR" --target quillmere-make-sample
QT_QPA_PLATFORM=offscreen "$BUILD_DIR/tools/quillmere-make-sample" /usr/share/edict/kanjidic2.xml.gz \
  "$MOJIDATA_CACHE/moji.db" /usr/share/fonts/truetype/ipamj/ipamjm.ttf "$ROOT/tools/make-sample/sjis-codes.tsv" "$OUT"
