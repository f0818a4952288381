#!/usr/bin/env bash
# Builds the libraries of the Windows build (Qt base, ICU, HarfBuzz, shapelib's
# dBASE reader) for x86_64 MinGW-w64 from Debian's source packages, into a
# cache outside the work tree: QUILLMERE_WINDOWS_CACHE, by default
# /var/cache/quillmere-windows; the libraries land in its root/. Each library
# is built once per machine: a run that finds all of them returns at once.
#
# The sources come with `apt-get source` through a private APT configuration
# (the cache's apt/), which lists the deb-src twins of the system's Debian
# entries and leaves the system's own lists alone. Each source is checked
# against the upstream version this script expects.
#
# usage: scripts/build-windows-deps.sh [qt|icu|harfbuzz|shapelib...]  (default: all)
# QUILLMERE_JOBS: parallel jobs (default: the number of processors).
set -euo pipefail
ROOT_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
CACHE="${QUILLMERE_WINDOWS_CACHE:-/var/cache/quillmere-windows}"
PREFIX="$CACHE/root"
JOBS="${QUILLMERE_JOBS:-$(nproc)}"
TRIPLE=x86_64-w64-mingw32
CC="$TRIPLE-gcc-posix"
CXX="$TRIPLE-g++-posix"

# source package, upstream version, the library it gives
LIBRARIES=(
  "qt6-base 6.4.2 qt"
  "icu 72.1 icu"
  "harfbuzz 6.0.0 harfbuzz"
  "shapelib 1.5.0 shapelib"
)
# shapelib's own source package may be missing from the archive (its
# .orig.tar.gz is not always served); GDAL's carries the same dBASE reader.
SHAPELIB_FALLBACK="gdal 3.6.2"

if (($#)); then
  wanted=("$@")
  for entry in "${LIBRARIES[@]}"; do
    [[ " ${wanted[*]} " == *" ${entry##* } "* ]] && selected+=("$entry")
  done
  LIBRARIES=("${selected[@]}")
fi

stamp() { echo "$PREFIX/.built-$1-$2"; }

all_built() {
  local entry package version library
  for entry in "${LIBRARIES[@]}"; do
    read -r package version library <<<"$entry"
    [[ -e $(stamp "$library" "$version") ]] || return 1
  done
}

if all_built; then
  echo "Windows libraries: found in $PREFIX"
  exit 0
fi

"$ROOT_DIR/scripts/install-packages.sh" program windows

APT_DIR="$CACHE/apt"
APT_OPTIONS=(
  -o "Dir::Etc::SourceList=$APT_DIR/sources.list"
  -o "Dir::Etc::SourceParts=$APT_DIR/sources.list.d"
  -o "Dir::State::Lists=$APT_DIR/lists"
  -o "Dir::Cache=$APT_DIR/cache"
  -o "APT::Sandbox::User=root"
)

# The deb-src twin of each Debian entry of the system (one-line and deb822).
write_source_lists() {
  mkdir -p "$APT_DIR/sources.list.d" "$APT_DIR/lists/partial" "$APT_DIR/cache/archives/partial"
  sed -n 's/^deb \(.*\/debian.*\)$/deb-src \1/p' /etc/apt/sources.list 2>/dev/null >"$APT_DIR/sources.list" || true
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    [[ -e $file ]] || continue
    awk -v RS= -v ORS='\n\n' '/debian-archive-keyring/ { sub(/Types: deb\n/, "Types: deb-src\n"); print }' \
      "$file" >"$APT_DIR/sources.list.d/$(basename "$file")"
  done
  apt-get "${APT_OPTIONS[@]}" update -qq
}

# The newest source version of a package whose upstream part is the expected one.
source_version() {
  local package="$1" expected="$2"
  apt-cache "${APT_OPTIONS[@]}" showsrc "$package" 2>/dev/null |
    sed -n 's/^Version: //p' |
    while read -r version; do
      upstream="${version#*:}"
      upstream="${upstream%-*}"
      upstream="${upstream%%+*}"
      [[ $upstream == "$expected" ]] && echo "$version"
    done | sort -V | tail -n 1
}

# Unpacks a source package into $CACHE/src/<package>, or finds it unpacked by
# a run that stopped; prints its folder.
fetch_source() {
  local package="$1" expected="$2" version
  local dir="$CACHE/src/$package"
  if [[ -e $dir/.unpacked-$expected ]]; then
    echo "$dir/tree"
    return
  fi
  version="$(source_version "$package" "$expected")"
  if [[ -z $version ]]; then
    echo "$package: no source of upstream version $expected in the archive" >&2
    return 1
  fi
  rm -rf "$dir"
  mkdir -p "$dir"
  (cd "$dir" && apt-get "${APT_OPTIONS[@]}" source -qq --download-only "$package=$version" >&2) || return 1
  (cd "$dir" && dpkg-source -x ./*.dsc tree >&2)
  touch "$dir/.unpacked-$expected"
  echo "$dir/tree"
}

# A run that stopped (Qt takes long) goes on where it was: the build folder
# stays until Qt is installed.
build_qt() {
  local source="$1" build="$CACHE/build/qt"
  # Only what the program uses: Core, Gui, Widgets, Test, the windows and
  # offscreen platforms and the Windows style. Debian's source lacks the
  # Wintab headers, so no tablet events. OpenGL is off as configure's
  # -no-opengl puts it (INPUT_opengl): FEATURE_opengl=OFF alone leaves
  # dynamic OpenGL on, which the windows platform then fails to compile.
  # Without Direct2D, QtGui leaves out the DirectWrite 3 font database that
  # the windows platform would still link, so DirectWrite 3 is off too (the
  # platform's default GDI font database is the one the program gets).
  cmake -S "$source" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$ROOT_DIR/cmake/MinGW-w64.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_xml=OFF -DFEATURE_dbus=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_printsupport=OFF -DINPUT_opengl=no \
    -DFEATURE_vulkan=OFF -DFEATURE_icu=OFF -DFEATURE_tabletevent=OFF -DFEATURE_direct2d=OFF \
    -DFEATURE_directwrite3=OFF \
    -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF
  cmake --build "$build" -j"$JOBS"
  cmake --install "$build"
  # Qt's own texts in Japanese, where Qt looks for them: the translations
  # are not built here, and Debian's of the same version serve every platform.
  mkdir -p "$PREFIX/translations"
  cp "$(qtpaths6 --query QT_INSTALL_TRANSLATIONS)/qtbase_ja.qm" "$PREFIX/translations/"
  rm -rf "$build"
}

build_icu() {
  local source="$1" build="$CACHE/build/icu" cross="$CACHE/build/icu-tools"
  rm -rf "$build" "$cross"
  # A cross build of ICU runs the build machine's data tools; Debian's
  # icu-devtools (the same version) stand in for a native ICU build.
  mkdir -p "$build" "$cross/config" "$cross/bin" "$cross/lib"
  local tool
  for tool in $(dpkg -L icu-devtools | grep -E '/s?bin/'); do
    ln -s "$tool" "$cross/bin/"
  done
  # shellcheck disable=SC2016 # make's variables, for ICU's makefiles
  printf '%s\n' "CROSS_ICU_VERSION=$2" 'TOOLEXEEXT=' 'TOOLBINDIR=$(cross_buildroot)/bin' \
    'TOOLLIBDIR=$(cross_buildroot)/lib' 'INVOKE=' 'PKGDATA_INVOKE=' >"$cross/config/icucross.mk"
  : >"$cross/config/icucross.inc"
  (cd "$build" &&
    "$source/source/configure" --host="$TRIPLE" --with-cross-build="$cross" --prefix="$PREFIX" \
      --enable-shared --disable-static --disable-tests --disable-samples --disable-extras \
      --disable-tools --disable-layoutex --with-data-packaging=library CC="$CC" CXX="$CXX" &&
    make -j"$JOBS" && make install)
  rm -rf "$build" "$cross"
}

write_pkgconfig() {
  local name="$1" version="$2" cflags="$3" libs="$4"
  mkdir -p "$PREFIX/lib/pkgconfig"
  cat >"$PREFIX/lib/pkgconfig/$name.pc" <<EOF
prefix=$PREFIX
Name: $name
Description: $name for Windows
Version: $version
Cflags: $cflags
Libs: $libs
EOF
}

# HarfBuzz builds from its one-file amalgamation, as a static library.
build_harfbuzz() {
  local source="$1" build="$CACHE/build/harfbuzz"
  rm -rf "$build" "$PREFIX/include/harfbuzz"
  mkdir -p "$build" "$PREFIX/include/harfbuzz" "$PREFIX/lib"
  "$CXX" -std=c++11 -O2 -fno-exceptions -fno-rtti -c "$source/src/harfbuzz.cc" -o "$build/harfbuzz.o"
  "$TRIPLE-ar" rcs "$PREFIX/lib/libharfbuzz.a" "$build/harfbuzz.o"
  cp "$source"/src/hb.h "$source"/src/hb-*.h "$PREFIX/include/harfbuzz/"
  write_pkgconfig harfbuzz "$2" "-I\${prefix}/include/harfbuzz" "-L\${prefix}/lib -lharfbuzz"
  rm -rf "$build"
}

# The program uses shapelib's dBASE reader only: dbfopen.c as a static
# library, with shapelib's own stdio file hooks where its source has them,
# else with packaging/windows/shapelib-hooks.c (GDAL's copy uses GDAL's files).
build_shapelib() {
  local source="$1" build="$CACHE/build/shapelib" folder hooks
  folder="$(dirname "$(find "$source" -name dbfopen.c -print -quit)")"
  hooks="$folder/safileio.c"
  [[ -e $hooks ]] || hooks="$ROOT_DIR/packaging/windows/shapelib-hooks.c"
  rm -rf "$build"
  mkdir -p "$build" "$PREFIX/include" "$PREFIX/lib"
  "$CC" -O2 -I"$folder" -c "$folder/dbfopen.c" -o "$build/dbfopen.o"
  "$CC" -O2 -I"$folder" -c "$hooks" -o "$build/hooks.o"
  rm -f "$PREFIX/lib/libshp.a"
  "$TRIPLE-ar" rcs "$PREFIX/lib/libshp.a" "$build/dbfopen.o" "$build/hooks.o"
  cp "$folder/shapefil.h" "$PREFIX/include/"
  mkdir -p "$PREFIX/share/licenses/shapelib"
  sed -n '/Copyright/,/\*\*\*\*\*/p' "$folder/shapefil.h" >"$PREFIX/share/licenses/shapelib/LICENSE"
  write_pkgconfig shapelib "$2" "-I\${prefix}/include" "-L\${prefix}/lib -lshp"
  rm -rf "$build"
}

# The licence texts a library's source carries; debian/copyright names
# the licence of every part, bundled third-party code included.
keep_licence() {
  local library="$1" source="$2"
  shift 2
  mkdir -p "$PREFIX/share/licenses/$library"
  (cd "$source" && cp "$@" "$PREFIX/share/licenses/$library/")
}

write_source_lists
mkdir -p "$PREFIX"
for entry in "${LIBRARIES[@]}"; do
  read -r package version library <<<"$entry"
  [[ -e $(stamp "$library" "$version") ]] && continue
  started=$SECONDS
  if ! source="$(fetch_source "$package" "$version")"; then
    [[ $library == shapelib ]] || exit 1
    echo "shapelib: taking its dBASE reader from $SHAPELIB_FALLBACK's source" >&2
    # shellcheck disable=SC2086
    source="$(fetch_source $SHAPELIB_FALLBACK)"
  fi
  echo "$library $version: building from $source"
  "build_$library" "$source" "$version"
  case $library in
    qt) keep_licence qt "$source" LICENSES/LGPL-3.0-only.txt LICENSES/GPL-3.0-only.txt debian/copyright ;;
    icu) keep_licence icu "$source" LICENSE debian/copyright ;;
    harfbuzz) keep_licence harfbuzz "$source" COPYING debian/copyright ;;
  esac
  cp "$(dirname "$source")"/*.dsc "$PREFIX/share/licenses/$library/"
  rm -rf "$CACHE/src/$package" "$CACHE/src/${SHAPELIB_FALLBACK%% *}"
  touch "$(stamp "$library" "$version")"
  echo "$library $version: built in $((SECONDS - started)) s"
done
echo "Windows libraries: built into $PREFIX"
