#!/usr/bin/env bash
# Installs the package silently under Wine (WINEPREFIX), checks what the
# installer laid out and its Start-menu entry, starts the installed program
# as that entry does (in its data folder, Qt's windows platform) on a virtual
# X server with no settings yet, picks a typeface, searches for U+845B (葛)
# through the 読み box, saves a screenshot and checks that the typeface picked
# went to Wine's registry.
#
# usage: packaging/windows/check-installer.sh PACKAGE_DIR SCREENSHOT.png
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
PACKAGE_DIR="$1"
SCREENSHOT="$2"
WINE_RUN="$HERE/wine-run.sh"
# The installed program must find every DLL in its own folder.
unset WINEPATH QT_QPA_PLATFORM QT_QPA_FONTDIR

fail() {
  echo "Windows installer check: $*" >&2
  exit 1
}

WORK="$(mktemp -d)"
program_pid=""
xvfb_pid=""
finish() {
  [[ -n $program_pid ]] && kill "$program_pid" 2>/dev/null
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$WORK"
}
trap finish EXIT

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$WORK/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 50); do
  [[ -s $WORK/display ]] && break
  sleep 0.1
done
[[ -s $WORK/display ]] || fail "the virtual X server did not start"
DISPLAY=":$(cat "$WORK/display")"
export DISPLAY
# Wine's desktop, started by an earlier program without this display, would
# refuse every window: this session starts afresh, on the virtual X server.
wineserver --kill || true
wineserver --wait

setup="$(find "$PACKAGE_DIR" -maxdepth 1 -name '*-setup.exe' -print -quit)"
[[ -n $setup ]] || fail "no installer in $PACKAGE_DIR"
"$WINE_RUN" "$setup" /S
installed="$WINEPREFIX/drive_c/Program Files/Quillmere"
for file in quillmere.exe qt.conf plugins/platforms/qwindows.dll data/database/Data.dbf data/Radical \
  licenses/README.txt uninstall.exe; do
  [[ -e $installed/$file ]] || fail "the installer did not install $file"
done
shortcut="$(find "$WINEPREFIX/drive_c" -name Quillmere.lnk -print -quit)"
[[ -n $shortcut ]] || fail "no Start-menu entry"
# A shortcut keeps its paths in UTF-16: the working folder must be the data folder.
iconv -f UTF-16LE -t UTF-8 -c "$shortcut" | tr -c '[:print:]' '\n' | grep -q 'C:\\Program Files\\Quillmere\\data$' ||
  fail "the Start-menu entry does not start the program in its data folder"

# Where the 書体 box and the 読み box lie from the main window's top right
# corner: the search panel is docked on the right, 243 pixels wide, and both
# lie in its 検索 page below the dock's title and the tab bar (SearchForm.cpp).
TYPEFACE_BOX_RIGHT=119
TYPEFACE_BOX_TOP=57
READING_BOX_RIGHT=111
READING_BOX_TOP=196
click_at() { xdotool mousemove "$((X + WIDTH - $1))" "$((Y + $2))" click 1; }

# A first run: no settings yet, so that the ones found afterwards are the
# program's own.
"$WINE_RUN" reg delete 'HKCU\Software\Orvellon' /f >/dev/null 2>&1 || true
(cd "$installed/data" && exec "$WINE_RUN" ../quillmere.exe) &
program_pid=$!
window="$(timeout 120 xdotool search --sync --onlyvisible --class quillmere.exe | head -n 1)" ||
  fail "the program showed no window"
sleep 5
eval "$(xdotool getwindowgeometry --shell "$window")"
import -window root "$WORK/before.png"
# The first typeface of the 書体 list, as the user picks it, then 葛 by its
# code in the 読み box.
click_at "$TYPEFACE_BOX_RIGHT" "$TYPEFACE_BOX_TOP"
sleep 1
xdotool key Down Return
sleep 1
click_at "$READING_BOX_RIGHT" "$READING_BOX_TOP"
xdotool type --delay 50 'U+845B'
xdotool key Return
sleep 5
import -window root "$SCREENSHOT"
compare -metric AE "$WORK/before.png" "$SCREENSHOT" /dev/null 2>"$WORK/changed" || true
(($(cut -d' ' -f1 <"$WORK/changed") > 0)) || fail "the search changed nothing on the screen"

# The pick is remembered, as a string, in the registry.
"$WINE_RUN" reg query 'HKCU\Software\Orvellon\Quillmere\Record' | tr -d '\r' | tee "$WORK/settings"
grep -q 'Font *REG_SZ *[^ ]' "$WORK/settings" ||
  fail "the typeface picked is not in HKCU\\Software\\Orvellon\\Quillmere\\Record"

"$WINE_RUN" taskkill /im quillmere.exe >/dev/null
wait "$program_pid" || fail "the program did not end cleanly"
program_pid=""
echo "Windows installer check: installed, started, searched; screenshot $SCREENSHOT"
