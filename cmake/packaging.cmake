# Binary packages of whatever the install rules install, made by
# `cpack --config CPackConfig.cmake` in the build folder (or the `package`
# target): a .deb and a .tar.gz on Linux, a .zip from the Windows cross build,
# each in <build>/packages with a SHA-256 sum file beside it.
set(CPACK_PACKAGE_NAME tapsplit)
set(CPACK_PACKAGE_VENDOR "The tapsplit developers")
set(CPACK_PACKAGE_CONTACT "The tapsplit developers <maintainers@users.noreply.c-seed-45e01add.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "FIR filter coefficients rearranged for two-way parallel routines")
set(CPACK_PACKAGE_DESCRIPTION
    "Converts a direct-form FIR filter, one coefficient per line, into the
coefficient file of a two-way parallel (radix-2) FIR routine: the even taps,
the odd taps and the pair sums, each number in a fixed ten-digit exponent
form with CR LF line ends, the same bytes on every platform.
Comes with a checker for coefficient files, the user's guide and examples.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_STRIP_FILES ON)
# Each package format's own conventions are applied to its staged files.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package_staging.cmake)
set(CPACK_TAPSPLIT_DOCDIR ${TAPSPLIT_INSTALL_DOCDIR})
set(CPACK_SOURCE_GENERATOR "")

string(TOLOWER "${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}" tapsplit_package_system)
set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-${tapsplit_package_system})
if(WIN32)
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_GENERATOR DEB TGZ)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION science)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()

include(CPack)
