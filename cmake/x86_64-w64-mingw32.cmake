# Windows console build with the mingw-w64 cross compiler (posix threads),
# linked statically so that the programs need no DLLs beside them, and run
# through Wine by ctest.
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/x86_64-w64-mingw32.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(tapsplit_target x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${tapsplit_target}-gcc-posix)
set(CMAKE_CXX_COMPILER ${tapsplit_target}-g++-posix)
set(CMAKE_RC_COMPILER ${tapsplit_target}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${tapsplit_target})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Wine stays quiet and never offers to install its .NET or HTML runtimes.
find_program(TAPSPLIT_WINE NAMES wine wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(NOT TAPSPLIT_WINE)
  set(TAPSPLIT_WINE wine)
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR
    /usr/bin/env WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= ${TAPSPLIT_WINE})
