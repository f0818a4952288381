# The libraries the program is built on, found once for the main build and the fuzzer.

find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Test)
find_package(ICU REQUIRED COMPONENTS uc i18n)
find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
  pkg_check_modules(SHAPELIB IMPORTED_TARGET shapelib)
  # HarfBuzz shapes ideographic variation sequences, which Qt's own layout ignores.
  pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
else()
  find_package(harfbuzz REQUIRED)
  add_library(PkgConfig::HARFBUZZ ALIAS harfbuzz::harfbuzz)
endif()
if(NOT TARGET PkgConfig::SHAPELIB)
  find_path(SHAPELIB_INCLUDE_DIR shapefil.h REQUIRED)
  find_library(SHAPELIB_LIBRARY NAMES shp shapelib REQUIRED)
  add_library(PkgConfig::SHAPELIB UNKNOWN IMPORTED)
  set_target_properties(PkgConfig::SHAPELIB PROPERTIES
    IMPORTED_LOCATION "${SHAPELIB_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${SHAPELIB_INCLUDE_DIR}")
endif()
