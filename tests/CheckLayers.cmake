# cmake -DLAYER_LISTING=<build>/src/layers.cmake -DSOURCE_DIR=<source>/src
#       -DQT_HEADERS=<Qt's include folder> -P CheckLayers.cmake
#
# Fails when a file of one layer includes a header of a higher layer: ours by
# the layer lists (the windows layer by its parts, in their order), Qt's by
# module (Qt Core is the table's, every other module the lowest windows
# part's), shapelib as the table's and HarfBuzz as the lowest windows part's. Fails
# too when <windows.h> appears outside DesktopSettings.cpp, when that file
# sees a header of ours besides its own (the macros of <windows.h> would rename
# our names), or when a file under src/ is in no layer.

cmake_minimum_required(VERSION 3.25)
include("${LAYER_LISTING}")

set(layer_index 0)
foreach(layer IN LISTS QUILLMERE_LAYERS)
  if(layer STREQUAL "TABLE")
    set(table_layer ${layer_index})
  elseif(layer STREQUAL "PLATFORM")
    set(windows_layer ${layer_index})
  endif()
  foreach(file IN LISTS QUILLMERE_${layer}_FILES)
    get_filename_component(name "${file}" NAME)
    set("layer_of_${name}" ${layer_index})
    list(APPEND listed_files "${file}")
  endforeach()
  math(EXPR layer_index "${layer_index} + 1")
endforeach()

# The layer of an included header, or "" for one that belongs to no layer (the standard library, ICU).
function(layer_of_include included result)
  get_filename_component(name "${included}" NAME)
  if(DEFINED "layer_of_${name}" AND NOT included MATCHES "/")
    set(layer "${layer_of_${name}}")
  elseif(included MATCHES "^QtCore(/|$)" OR EXISTS "${QT_HEADERS}/QtCore/${included}")
    set(layer ${table_layer})
  elseif(included MATCHES "^Qt[A-Za-z]+(/|$)" OR included MATCHES "^hb(-[a-z-]+)?\\.h$")
    set(layer ${windows_layer})
  elseif(included STREQUAL "shapefil.h")
    set(layer ${table_layer})
  else()
    file(GLOB other_qt_module "${QT_HEADERS}/Qt*/${included}")
    if(other_qt_module)
      set(layer ${windows_layer})
    else()
      set(layer "")
    endif()
  endif()
  set(${result} "${layer}" PARENT_SCOPE)
endfunction()

set(problems "")
set(layer_index 0)
foreach(layer IN LISTS QUILLMERE_LAYERS)
  foreach(file IN LISTS QUILLMERE_${layer}_FILES)
    get_filename_component(name "${file}" NAME)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
      if(NOT line MATCHES "#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
        continue()
      endif()
      set(included "${CMAKE_MATCH_1}")
      layer_of_include("${included}" included_layer)
      if(NOT included_layer STREQUAL "" AND included_layer GREATER layer_index)
        list(GET QUILLMERE_LAYERS ${included_layer} higher)
        string(APPEND problems "  ${file} (${layer}) includes ${included} (${higher})\n")
      endif()
      string(TOLOWER "${included}" lower)
      if(lower MATCHES "(^|/)windows\\.h$" AND NOT name STREQUAL "DesktopSettings.cpp")
        string(APPEND problems "  ${file} includes ${included}: only DesktopSettings.cpp may\n")
      endif()
      if(name MATCHES "^DesktopSettings\\." AND DEFINED "layer_of_${included}"
         AND NOT included STREQUAL "DesktopSettings.h")
        string(APPEND problems "  ${file} sees the macros of <windows.h> and includes ${included}\n")
      endif()
    endforeach()
  endforeach()
  math(EXPR layer_index "${layer_index} + 1")
endforeach()

file(GLOB_RECURSE present_files "${SOURCE_DIR}/*.cpp" "${SOURCE_DIR}/*.h")
foreach(file IN LISTS present_files)
  if(NOT file IN_LIST listed_files)
    string(APPEND problems "  ${file} is in no layer: add it to a list in src/CMakeLists.txt\n")
  endif()
endforeach()

if(problems)
  message(FATAL_ERROR "Layering broken:\n${problems}")
endif()
list(LENGTH listed_files count)
message(STATUS "${count} files in their layers; no upward include")
