#!/usr/bin/env bash
# Runs a Windows program under Wine with the environment a Qt program needs
# there; CTest runs every test program through it (CMAKE_CROSSCOMPILING_EMULATOR).
# The caller sets WINEPREFIX and WINEPATH (scripts/check-windows.sh).
#
# Wine hands no QT_ variable to a Windows program, but hands WINEQT_X on as
# QT_X. QtTest writes to the debugger's log on Windows unless told to use
# stderr. A plugin that fails to load opens a message box that nobody
# closes, hence the time limit (QUILLMERE_WINE_TIMEOUT seconds, below CTest's
# own limit so that the program, not CTest, is stopped).
#
# Wine's desktop process, started by the first program of a session, keeps
# that program's output open until the whole session ends, and CTest would
# wait for it: the output goes through a file and is passed on once the
# program has ended.
set -euo pipefail
export QT_FORCE_STDERR_LOGGING=1
for name in $(compgen -e); do
  [[ $name == QT_* ]] && export "WINE$name=${!name}"
done
output="$(mktemp)"
trap 'rm -f "$output"' EXIT
status=0
timeout --kill-after=10 "${QUILLMERE_WINE_TIMEOUT:-240}" wine "$@" >"$output" 2>&1 || status=$?
cat "$output"
exit "$status"
