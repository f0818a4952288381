# cmake -DCHECK=<tests>/CheckLayers.cmake -DWORK=<scratch folder> -P CheckLayersRefuses.cmake
#
# The include check on small trees of its own: each holds one fault, and the
# check must fail naming it.

cmake_minimum_required(VERSION 3.25)

# Writes a tree of two layers (LOW with low/Low.h, HIGH with high/High.h) plus
# the given extra file, runs the check over it, and fails unless the check fails
# with expected in its output.
function(expect_refusal case extra_file extra_layer extra_text expected)
  set(root "${WORK}/${case}")
  file(REMOVE_RECURSE "${root}")
  file(WRITE "${root}/src/low/Low.h" "#pragma once\n")
  file(WRITE "${root}/src/high/High.h" "#pragma once\n#include \"Low.h\"\n")
  file(WRITE "${root}/src/${extra_file}" "${extra_text}")
  set(low "${root}/src/low/Low.h")
  set(high "${root}/src/high/High.h")
  if(extra_layer STREQUAL "LOW")
    list(APPEND low "${root}/src/${extra_file}")
  else()
    list(APPEND high "${root}/src/${extra_file}")
  endif()
  file(WRITE "${root}/layers.cmake"
    "list(APPEND QUILLMERE_LAYERS TABLE PLATFORM)\nset(QUILLMERE_TABLE_FILES \"${low}\")\nset(QUILLMERE_PLATFORM_FILES \"${high}\")\n")
  execute_process(COMMAND "${CMAKE_COMMAND}" -DLAYER_LISTING=${root}/layers.cmake -DSOURCE_DIR=${root}/src
                          -DQT_HEADERS=${root}/none -P "${CHECK}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(result EQUAL 0 OR NOT output MATCHES "${expected}")
    message(FATAL_ERROR "${case}: the check did not refuse it (${result}):\n${output}")
  endif()
endfunction()

expect_refusal("upward by name" "low/Up.cpp" LOW "#include \"High.h\"\n" "includes High.h \\(PLATFORM\\)")
expect_refusal("upward by path" "low/Path.cpp" LOW "#include \"high/High.h\"\n" "includes high/High.h \\(PLATFORM\\)")
expect_refusal("climbing" "high/Climb.cpp" HIGH "#include \"../low/Low.h\"\n" "never climbs folders")
expect_refusal("two of one name" "high/Low.h" HIGH "#pragma once\n" "names 2 files")
message(STATUS "the include check refuses every fault it was shown")
