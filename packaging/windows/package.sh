#!/usr/bin/env bash
# Lays out the Windows package from a Windows build and the libraries of
# scripts/build-windows-deps.sh, then makes a zip of it and an NSIS installer.
#
# usage: packaging/windows/package.sh BUILD_DIR LIBRARY_ROOT OUTPUT_DIR
#
#   quillmere.exe, the DLLs it loads (followed through their imports, as Qt's
#     deployment tool gathers them), qt.conf
#   plugins/platforms, plugins/styles   the windows platform and the Windows style
#   translations/qtbase_ja.qm           Qt's own texts in Japanese
#   data/                               database/ and Radical/: the program's working folder
#   licenses/                           the libraries' and the data's licences, and where the sources come from
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
BUILD_DIR="$1"
LIBRARY_ROOT="$2"
OUTPUT_DIR="$3"
TRIPLE=x86_64-w64-mingw32
CACHE="$(dirname "$LIBRARY_ROOT")"

VERSION="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD_DIR/CMakeCache.txt")"
NAME="Quillmere-$VERSION-windows-x86_64"
STAGE="$OUTPUT_DIR/$NAME"
rm -rf "$STAGE" "$OUTPUT_DIR/install"
mkdir -p "$STAGE"

# The program and the data as the project's own install rules lay them out.
cmake --install "$BUILD_DIR" --prefix "$OUTPUT_DIR/install" >/dev/null
cp "$OUTPUT_DIR/install/bin/quillmere.exe" "$STAGE/"
cp -r "$OUTPUT_DIR/install/share/quillmere" "$STAGE/data"
rm -rf "$OUTPUT_DIR/install"

mkdir -p "$STAGE/plugins/platforms" "$STAGE/plugins/styles" "$STAGE/translations"
cp "$LIBRARY_ROOT/plugins/platforms/qwindows.dll" "$STAGE/plugins/platforms/"
cp "$LIBRARY_ROOT/plugins/styles/qwindowsvistastyle.dll" "$STAGE/plugins/styles/"
cp "$LIBRARY_ROOT/translations/qtbase_ja.qm" "$STAGE/translations/"
printf '[Paths]\nPrefix = .\n' >"$STAGE/qt.conf"

# Every DLL that one of the package's files imports and that is not part of
# Windows: from the libraries' root or the compiler's runtime.
DLL_FOLDERS=(
  "$LIBRARY_ROOT/bin"
  "$(dirname "$("$TRIPLE-g++-posix" -print-file-name=libstdc++-6.dll)")"
  "$(dirname "$("$TRIPLE-g++-posix" -print-file-name=libwinpthread-1.dll)")"
)
imports() { "$TRIPLE-objdump" -p "$1" | sed -n 's/^\s*DLL Name: //p'; }
bundle_imports() {
  local dll folder
  for dll in $(imports "$1"); do
    [[ -e $STAGE/$dll ]] && continue
    for folder in "${DLL_FOLDERS[@]}"; do
      if [[ -e $folder/$dll ]]; then
        cp "$folder/$dll" "$STAGE/"
        bundle_imports "$STAGE/$dll"
        break
      fi
    done
  done
}
while read -r binary; do
  bundle_imports "$binary"
done < <(find "$STAGE" -name '*.exe' -o -name '*.dll')

# Licences: the libraries' texts and Debian's copyright files (gathered by
# build-windows-deps.sh), the data's as sample/README.md names them.
mkdir -p "$STAGE/licenses"
cp -r "$LIBRARY_ROOT/share/licenses/." "$STAGE/licenses/"
mkdir -p "$STAGE/licenses/data"
cp "$HERE/../../sample/README.md" "$STAGE/licenses/data/README.md"
DATA_LICENCES="$CACHE/data-licences"
if [[ ! -e $DATA_LICENCES/.complete ]]; then
  rm -rf "$DATA_LICENCES"
  mkdir -p "$DATA_LICENCES/debs"
  (cd "$DATA_LICENCES/debs" && apt-get download -qq kanjidic-xml unicode-data fonts-ipamj-mincho fonts-noto-cjk)
  for deb in "$DATA_LICENCES"/debs/*.deb; do
    package="$(dpkg-deb -f "$deb" Package)"
    dpkg-deb --fsys-tarfile "$deb" | tar -xO "./usr/share/doc/$package/copyright" >"$DATA_LICENCES/$package.copyright"
  done
  rm -rf "$DATA_LICENCES/debs"
  touch "$DATA_LICENCES/.complete"
fi
cp "$DATA_LICENCES"/*.copyright "$STAGE/licenses/data/"
sed "s/@VERSION@/$VERSION/" "$HERE/LICENSES.txt" >"$STAGE/licenses/README.txt"
for dsc in "$STAGE"/licenses/*/*.dsc; do
  echo "  $(basename "$dsc" .dsc)" >>"$STAGE/licenses/README.txt"
done

rm -f "$OUTPUT_DIR/$NAME.zip" "$OUTPUT_DIR/$NAME-setup.exe"
(cd "$OUTPUT_DIR" && zip -qr "$NAME.zip" "$NAME")
makensis -V2 -DSTAGE="$STAGE" -DVERSION="$VERSION" -DOUTFILE="$OUTPUT_DIR/$NAME-setup.exe" "$HERE/quillmere.nsi"
echo "Windows package: $OUTPUT_DIR/$NAME.zip ($(du -k "$OUTPUT_DIR/$NAME.zip" | cut -f1) KB)," \
  "$OUTPUT_DIR/$NAME-setup.exe ($(du -k "$OUTPUT_DIR/$NAME-setup.exe" | cut -f1) KB)"
