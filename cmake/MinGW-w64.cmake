# Toolchain for 64-bit Windows with Debian's MinGW-w64 (the posix thread model,
# which Qt needs for std::thread). Used both to build the libraries of
# scripts/build-windows-deps.sh and the program against them:
#   -DCMAKE_TOOLCHAIN_FILE=cmake/MinGW-w64.cmake -DQUILLMERE_WINDOWS_ROOT=<cache>/root
# Programs are the build machine's (Qt's moc, rcc and uic come from
# QT_HOST_PATH); libraries, headers and CMake packages only from the MinGW
# runtime and QUILLMERE_WINDOWS_ROOT, so nothing of Linux leaks into the build.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QUILLMERE_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QUILLMERE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUILLMERE_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${QUILLMERE_MINGW_TRIPLE}-windres)

# try_compile projects read this file again: they get the root passed on.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUILLMERE_WINDOWS_ROOT)
set(CMAKE_FIND_ROOT_PATH /usr/${QUILLMERE_MINGW_TRIPLE})
if(QUILLMERE_WINDOWS_ROOT)
  list(APPEND CMAKE_FIND_ROOT_PATH "${QUILLMERE_WINDOWS_ROOT}")
  list(APPEND CMAKE_PREFIX_PATH "${QUILLMERE_WINDOWS_ROOT}")
  # HarfBuzz and shapelib are found through their pkg-config files there.
  set(ENV{PKG_CONFIG_LIBDIR} "${QUILLMERE_WINDOWS_ROOT}/lib/pkgconfig")
  set(ENV{PKG_CONFIG_PATH} "")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
