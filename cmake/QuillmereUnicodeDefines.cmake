# Qt 6 gives every target on Windows the macros UNICODE and _UNICODE, which
# would turn the record member UNICODE (named after its table column) into 1.
# The program's Windows calls name their A forms, so no target needs them: they
# are switched off on every target of the build, once all targets exist. The
# Windows build (scripts/check-windows.sh) fails where a target escapes this.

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
