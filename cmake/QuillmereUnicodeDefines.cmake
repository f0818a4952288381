# Qt 6 gives every target on Windows the macros UNICODE and _UNICODE, which
# would turn the record member UNICODE (named after its table column) into 1.
# The program's Windows calls name their A forms, so no target needs them: they
# are switched off on every target of the build, once all targets exist.
#
# windows-defines.tsv in the build folder lists each target with the macros
# Qt would still give it on Windows, read when the build is generated (none,
# unless a target escaped the switch); scripts/check-windows.sh compiles each
# source with the macros of its target.

function(quillmere_targets_below directory out)
  get_property(targets DIRECTORY "${directory}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirectories DIRECTORY "${directory}" PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    quillmere_targets_below("${subdirectory}" below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

quillmere_targets_below("${CMAKE_SOURCE_DIR}" quillmere_targets)
foreach(target IN LISTS quillmere_targets)
  qt_disable_unicode_defines(${target})
endforeach()

set(listing "")
foreach(target IN LISTS quillmere_targets)
  # The condition Qt's Platform target puts on the macros.
  string(APPEND listing
    "${target}\t$<$<NOT:$<BOOL:$<TARGET_PROPERTY:${target},QT_NO_UNICODE_DEFINES>>>:UNICODE _UNICODE>\n")
endforeach()
file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/windows-defines.tsv" CONTENT "${listing}")
