#!/usr/bin/env bash
# Times the same searches over the same synthetic table with quillmere-scan,
# GDAL's ogrinfo (OGR SQL) and Python's dbfread, each as a whole process,
# checks that all three count the same matches, and prints the medians and
# the ratios side by side.
#
# usage: bench/peers.sh [RECORDS] [RUNS]    (defaults: 60000 records, 10 runs)
# QUILLMERE_BENCH_BUILD_DIR picks the build folder (default: build-bench).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${QUILLMERE_BENCH_BUILD_DIR:-$ROOT/build-bench}"
RECORDS="${1:-60000}"
RUNS="${2:-10}"
PYTHON=/usr/bin/python3 # Debian's, which python3-dbfread installs into

[[ "$RECORDS" =~ ^[0-9]+$ && "$RUNS" =~ ^[0-9]+$ ]] || { echo "usage: $0 [RECORDS] [RUNS]" >&2; exit 2; }

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

# shellcheck source=bench/packages.sh
source "$ROOT/bench/packages.sh"
install_missing_packages gdal-bin python3-dbfread hyperfine
build_release "$BUILD_DIR" "$WORK/build.log"
DATA="$WORK/data"
TABLE="$DATA/database/Data.dbf"
SCAN="$BUILD_DIR/bench/quillmere-scan"
DBFREAD="$ROOT/bench/peer_dbfread.py"
"$BUILD_DIR/bench/quillmere-synth" "$DATA" "$RECORDS"

reading_sql() {
  local sql="" field
  for field in Onyomi{1..7} Kunyomi{1..7}; do sql+="$field LIKE '$1%' OR "; done
  echo "${sql}Pinin = '$1'"
}

# name | scanner and dbfread options | OGR SQL WHERE clause (empty: none)
QUERIES=(
  "reading か|--reading か|$(reading_sql か)"
  "radical 030|--radical 030|RadicalN = '030' OR CAST(RadicalN AS INTEGER) = 30"
  "strokes 12|--strokes 12|CAST(StrokeN AS INTEGER) = 12"
  "SJIS mode|--sjis|FID < 1880"
  "no conditions||"
)

ogr_command() {
  local sql="SELECT COUNT(*) AS matches FROM Data${1:+ WHERE $1}"
  printf 'ogrinfo -ro -q -sql %q %q' "$sql" "$TABLE"
}

count_of() {
  local output
  output="$(bash -c "$1")"
  if [[ "$1" == ogrinfo* ]]; then
    sed -n 's/.*matches (Integer) = \([0-9]*\).*/\1/p' <<<"$output"
  else
    tail -n 1 <<<"$output"
  fi
}

printf '%s records, %s runs each (medians of whole processes), %s\n\n' "$RECORDS" "$RUNS" "$(date -u +%Y-%m-%d)"
printf '%-14s %8s %12s %12s %12s %10s %10s\n' query matches quillmere-scan ogrinfo dbfread ×ogrinfo ×dbfread
status=0
for query in "${QUERIES[@]}"; do
  IFS='|' read -r name options where <<<"$query"
  scan="$(printf '%q %q %s' "$SCAN" "$DATA" "$options")"
  ogr="$(ogr_command "$where")"
  dbf="$(printf '%q %q %q %s' "$PYTHON" "$DBFREAD" "$DATA" "$options")"
  counts=("$(count_of "$scan")" "$(count_of "$ogr")" "$(count_of "$dbf")")
  if ! [[ "${counts[0]}" == "${counts[1]}" && "${counts[0]}" == "${counts[2]}" ]]; then
    echo "$name: the counts differ: quillmere-scan ${counts[0]}, ogrinfo ${counts[1]}, dbfread ${counts[2]}" >&2
    status=1
    continue
  fi
  hyperfine --style none --warmup 2 --runs "$RUNS" --export-json "$WORK/times.json" "$scan" "$ogr" "$dbf" \
    >"$WORK/hyperfine.log" 2>&1 || { cat "$WORK/hyperfine.log" >&2; exit 1; }
  "$PYTHON" - "$WORK/times.json" "$name" "${counts[0]}" <<'EOF'
import json, sys
medians = [r['median'] * 1000 for r in json.load(open(sys.argv[1]))['results']]
scan, ogr, dbf = medians
print('%-14s %8s %9.1f ms %9.1f ms %9.1f ms %9.1f× %9.1f×' % (sys.argv[2], sys.argv[3], scan, ogr, dbf, ogr / scan, dbf / scan))
EOF
done
exit $status
