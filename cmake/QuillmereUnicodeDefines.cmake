# Qt 6 gives every target on Windows the macros UNICODE and _UNICODE, which
# would turn the record member UNICODE (named after its table column) into 1.
# The program's Windows calls name their A forms, so no target needs them: they
# are switched off on every target of the build, once all targets exist.
#
# windows-defines.tsv in the build folder lists each target with the macros
# Qt would still give it on Windows, read when the build is generated (none,
# unless something switched them on again); scripts/check-windows.sh compiles
# each source with the macros of its target.

function(quillmere_disable_unicode_defines directory)
  get_property(targets DIRECTORY "${directory}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    qt_disable_unicode_defines(${target})
    # The condition Qt's Platform target puts on the macros.
    string(APPEND QUILLMERE_WINDOWS_DEFINES
      "${target}\t$<$<NOT:$<BOOL:$<TARGET_PROPERTY:${target},QT_NO_UNICODE_DEFINES>>>:UNICODE _UNICODE>\n")
  endforeach()
  get_property(subdirectories DIRECTORY "${directory}" PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    quillmere_disable_unicode_defines("${subdirectory}")
  endforeach()
  set(QUILLMERE_WINDOWS_DEFINES "${QUILLMERE_WINDOWS_DEFINES}" PARENT_SCOPE)
endfunction()

set(QUILLMERE_WINDOWS_DEFINES "")
quillmere_disable_unicode_defines("${CMAKE_SOURCE_DIR}")
file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/windows-defines.tsv" CONTENT "${QUILLMERE_WINDOWS_DEFINES}")
