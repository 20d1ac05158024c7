# 64-bit Arm Linux build with Debian's cross compiler, run through QEMU's user
# mode emulation by ctest, with the cross C library as its root.
#   cmake -S . -B build-aarch64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(tapsplit_target aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${tapsplit_target}-gcc)
set(CMAKE_CXX_COMPILER ${tapsplit_target}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${tapsplit_target})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# An absolute path: the end-to-end tests start the program through it too.
find_program(TAPSPLIT_QEMU NAMES qemu-${CMAKE_SYSTEM_PROCESSOR} qemu-${CMAKE_SYSTEM_PROCESSOR}-static
             NO_CMAKE_FIND_ROOT_PATH)
if(NOT TAPSPLIT_QEMU)
  set(TAPSPLIT_QEMU qemu-${CMAKE_SYSTEM_PROCESSOR})
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${TAPSPLIT_QEMU} -L /usr/${tapsplit_target})
