# Cross-building for 64-bit Windows with Debian's MinGW-w64 (the posix flavour), against the
# libraries scripts/windows-prefix builds: cmake -DCMAKE_TOOLCHAIN_FILE=dist/windows/toolchain.cmake
# -DTOLVO_WINDOWS_PREFIX=/abs/path/build-windows/prefix
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TOLVO_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TOLVO_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TOLVO_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TOLVO_MINGW}-windres)

# the prefix travels into CMake's own test projects, which read this file again
set(TOLVO_WINDOWS_PREFIX "" CACHE PATH "the Windows libraries scripts/windows-prefix installed")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TOLVO_WINDOWS_PREFIX)

# headers, libraries and CMake packages from the MinGW sysroot and the prefix alone; programs
# (the tools a build runs) from this machine
set(CMAKE_FIND_ROOT_PATH /usr/${TOLVO_MINGW} ${TOLVO_WINDOWS_PREFIX})
set(CMAKE_PREFIX_PATH ${TOLVO_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the prefix's .pc files (zlib puts its own in share) and never this machine's
if(TOLVO_WINDOWS_PREFIX)
  set(ENV{PKG_CONFIG_LIBDIR}
      "${TOLVO_WINDOWS_PREFIX}/lib/pkgconfig:${TOLVO_WINDOWS_PREFIX}/share/pkgconfig")
  set(ENV{PKG_CONFIG_PATH} "")
endif()
