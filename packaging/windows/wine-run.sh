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
set -euo pipefail
export QT_FORCE_STDERR_LOGGING=1
for name in $(compgen -e); do
  [[ $name == QT_* ]] && export "WINE$name=${!name}"
done
exec timeout --kill-after=10 "${QUILLMERE_WINE_TIMEOUT:-240}" wine "$@"
