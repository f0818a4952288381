# Runs at install time, when the prefix is final: the entry names the installed
# program, its data folder (the program reads its working directory) and the
# icon by absolute path, so it works under any prefix.
foreach(dir IN ITEMS QUILLMERE_BINDIR QUILLMERE_DATADIR)
  cmake_path(ABSOLUTE_PATH ${dir} BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE)
endforeach()
set(QUILLMERE_EXEC "${QUILLMERE_BINDIR}/quillmere")
set(QUILLMERE_DATA_FOLDER "${QUILLMERE_DATADIR}/quillmere")
set(QUILLMERE_ICON "${QUILLMERE_DATADIR}/icons/hicolor/scalable/apps/quillmere.svg")
set(entry "${QUILLMERE_ENTRY_BUILD_DIR}/quillmere.desktop")
configure_file("${QUILLMERE_ENTRY_TEMPLATE}" "${entry}" @ONLY)
file(INSTALL "${entry}" DESTINATION "${QUILLMERE_DATADIR}/applications")
