# GoogleTest for the test suite: Debian's prebuilt package (libgtest-dev), or
# else built here from the sources Debian ships in /usr/src/googletest
# (googletest). A cross build has no prebuilt GoogleTest of its own kind: it
# always builds one from those sources.
#
# Leaves GTest::gtest_main defined and tapsplit_gtest_missing empty, or, with
# neither to be had, tapsplit_gtest_missing saying what was looked for.
set(TAPSPLIT_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources, built when no package is found")

set(tapsplit_gtest_missing "")
if(NOT CMAKE_CROSSCOMPILING)
  find_package(GTest QUIET)
endif()
if(NOT GTest_FOUND)
  if(EXISTS ${TAPSPLIT_GTEST_SOURCE_DIR}/CMakeLists.txt)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(${TAPSPLIT_GTEST_SOURCE_DIR} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    # g++ 12 sees an overlapping copy in GoogleTest's own code that is not there.
    target_compile_options(gtest PRIVATE -Wno-restrict)
    if(NOT TARGET GTest::gtest_main)
      add_library(GTest::gtest_main ALIAS gtest_main)
    endif()
  elseif(CMAKE_CROSSCOMPILING)
    set(tapsplit_gtest_missing "no GoogleTest sources in ${TAPSPLIT_GTEST_SOURCE_DIR} (Debian package googletest)")
  else()
    set(tapsplit_gtest_missing
        "no GoogleTest package (Debian package libgtest-dev) and no sources in ${TAPSPLIT_GTEST_SOURCE_DIR} (googletest)")
  endif()
endif()
