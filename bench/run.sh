#!/usr/bin/env bash
# Produces every figure of bench/README.md on this machine: the data layer and
# the windows (Google Benchmark medians), the scanner against its peers,
# start-up to the first painted grid, and peak memory with 60,000 records
# listed. Settings go to a private folder, never the user's.
#
# usage: bench/run.sh [REPETITIONS]    (default 10)
# QUILLMERE_BENCH_BUILD_DIR picks the build folder (default: build-bench).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${QUILLMERE_BENCH_BUILD_DIR:-$ROOT/build-bench}"
REPETITIONS="${1:-10}"
[[ "$REPETITIONS" =~ ^[1-9][0-9]*$ ]] || { echo "usage: $0 [REPETITIONS]" >&2; exit 2; }

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/config" XDG_RUNTIME_DIR="$WORK/home/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# shellcheck source=bench/packages.sh
source "$ROOT/bench/packages.sh"
install_missing_packages hyperfine time xvfb xauth libsqlite3-dev
build_release "$BUILD_DIR" "$WORK/build.log"
BENCH="$BUILD_DIR/bench"

medians() {
  "$@" --benchmark_repetitions="$REPETITIONS" --benchmark_report_aggregates_only=true 2>&1 |
    grep -E '^(Run on|Load Average|-|Benchmark)|_median'
}

# The whole program on a display of its own, started from the data folder.
startup_run() {
  local folder="$1"
  shift
  (cd "$folder" && xvfb-run -a -s "-screen 0 1920x1080x24" "$@")
}

echo "== $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2-)"
echo
echo "== Data layer: the reader's walk with the records built (search: 0 none, 1 reading か, 2 radical 030, 3 SJIS, 4 strokes 12)"
medians "$BENCH/bench_database"
echo
echo "== Side by side with SQLite, in one process: the narrow and the wide synthetic table, and the bundled data"
"$BENCH/bench_sqlite" 60000 "$((REPETITIONS * 2 + 1))"
"$BENCH/bench_sqlite" 60000 "$((REPETITIONS * 2 + 1))" --wide
"$BENCH/bench_sqlite" "$ROOT/sample" "$((REPETITIONS * 2 + 1))"
echo
echo "== quillmere-scan on the bundled data: first and later searches in one process"
for query in "" "--reading か" "--radical 030" "--sjis"; do
  echo "-- ${query:-no conditions}"
  # shellcheck disable=SC2086 # the options are words
  "$BENCH/quillmere-scan" "$ROOT/sample" $query --times "$((REPETITIONS + 1))"
done
echo
echo "== Windows, offscreen: btnSearchClick with list and grid, full 1080p repaint, one arrow-key step"
medians "$BENCH/bench_ui"
echo
echo "== quillmere-scan against ogrinfo and dbfread"
"$ROOT/bench/peers.sh" 60000 "$REPETITIONS"
echo
echo "== Start-up to the first painted grid, sample data, remembered typeface (whole process, Xvfb)"
startup_run "$ROOT/sample" "$BENCH/quillmere-startup" --remember-typeface >/dev/null
startup_run "$ROOT/sample" hyperfine --style none --warmup 3 --runs "$((REPETITIONS * 2))" \
  --export-json "$WORK/startup.json" "$BENCH/quillmere-startup" >"$WORK/hyperfine.log" 2>&1 ||
  { cat "$WORK/hyperfine.log" >&2; exit 1; }
/usr/bin/python3 -c 'import json, sys; r = json.load(open(sys.argv[1]))["results"][0]; print("median %.0f ms (min %.0f, max %.0f); processor time %.0f ms" % (r["median"] * 1000, r["min"] * 1000, r["max"] * 1000, (r["user"] + r["system"]) * 1000))' "$WORK/startup.json"
echo
peak_memory() {
  for _ in 1 2 3; do
    startup_run "$1" /usr/bin/time -f '%M' "$BENCH/quillmere-startup" "${@:2}" 2>&1 | tail -n 1
  done | sort -n | awk '{ kb[NR] = $1 } END { printf "median %.0f MB (of %d runs)\n", kb[2] / 1024, NR }'
}
echo "== Peak memory (maximum resident set) with every record of the bundled data listed, then searched again"
peak_memory "$ROOT/sample"
peak_memory "$ROOT/sample" --search-again
echo "== Peak memory with 60,000 synthetic records listed"
"$BENCH/quillmere-synth" "$WORK/large" 60000
ln -s "$ROOT/sample/Radical" "$WORK/large/Radical"
peak_memory "$WORK/large"
