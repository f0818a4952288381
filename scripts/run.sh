#!/usr/bin/env bash
# Sets everything up, then starts Quillmere on the bundled sample data.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$ROOT/scripts/setup.sh"
cd "$ROOT/sample"
if [[ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display found: starting under a virtual X server (xvfb-run)."
  exec xvfb-run -a "${QUILLMERE_BUILD_DIR:-$ROOT/build}/src/quillmere"
fi
exec "${QUILLMERE_BUILD_DIR:-$ROOT/build}/src/quillmere"
