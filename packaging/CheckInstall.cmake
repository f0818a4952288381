# cmake -DBUILD_DIR=<build> -DPREFIX=<scratch prefix> -P CheckInstall.cmake
#
# Installs the build into a scratch prefix, then checks that the desktop entry
# starts the installed program in a folder that holds the data, with an icon
# that is there.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                OUTPUT_QUIET RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install into ${PREFIX} failed: ${result}")
endif()

set(entry "${PREFIX}/share/applications/quillmere.desktop")
if(NOT EXISTS "${entry}")
  message(FATAL_ERROR "no desktop entry: ${entry}")
endif()
file(STRINGS "${entry}" lines)
foreach(line IN LISTS lines)
  if(line MATCHES "^(Exec|Path|Icon)=(.*)$")
    set(${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
  endif()
endforeach()
string(REGEX REPLACE "^\"(.*)\"$" "\\1" Exec "${Exec}")

set(problems "")
if(NOT Exec STREQUAL "${PREFIX}/bin/quillmere" OR IS_DIRECTORY "${Exec}" OR NOT EXISTS "${Exec}")
  string(APPEND problems "  Exec=${Exec} is not the installed program\n")
endif()
foreach(data IN ITEMS database/Data.dbf Radical/bmp/20/1.bmp Radical/bmp/info/1.bmp)
  if(NOT EXISTS "${Path}/${data}")
    string(APPEND problems "  Path=${Path} holds no ${data}\n")
  endif()
endforeach()
if(NOT EXISTS "${Icon}")
  string(APPEND problems "  Icon=${Icon} is not there\n")
endif()
if(problems)
  message(FATAL_ERROR "The installed desktop entry ${entry}:\n${problems}")
endif()
