# Binary packages of whatever the install rules install, made by
# `cpack --config CPackConfig.cmake` in the build folder (or the `package`
# target), each in <build>/packages with a SHA-256 sum file beside it:
# - Linux: one .deb a component, split the Debian way: tapsplit (the programs,
#   their man pages, the guide), libtapsplit-dev (the number library's header,
#   archive and CMake package), python3-tapsplit and octave-tapsplit (the front
#   ends, where built); and one .tar.gz of the programs and the library. The
#   front ends are bound to one Python or Octave version and stay in their .deb.
# - Windows (the cross build): one .zip of the programs and the library.
# Configure with -DCMAKE_INSTALL_PREFIX=/usr for the .deb files, so that the
# library and the front ends land in Debian's own folders.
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
set(CPACK_TAPSPLIT_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_TAPSPLIT_CHANGELOG ${PROJECT_SOURCE_DIR}/CHANGELOG)
set(CPACK_SOURCE_GENERATOR "")
# What each generator packs, decided when it runs (cpack reads this file then).
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/package_generators.cmake)

string(TOLOWER "${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}" tapsplit_package_system)
set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-${tapsplit_package_system})

# The archives hold the whole install tree but the front ends, which the
# staging script takes out (package_staging.cmake).
set(CPACK_TAPSPLIT_FRONT_END_DIRS "")
if(TARGET tapsplit_python)
  list(APPEND CPACK_TAPSPLIT_FRONT_END_DIRS ${TAPSPLIT_PYTHON_INSTALL_DIR})
endif()
if(TARGET octave_tapsplit_write)
  list(APPEND CPACK_TAPSPLIT_FRONT_END_DIRS ${TAPSPLIT_OCTAVE_INSTALL_DIR})
endif()

set(tapsplit_components tapsplit libtapsplit-dev)
if(TARGET tapsplit_python)
  list(APPEND tapsplit_components python3-tapsplit)
endif()
if(TARGET octave_tapsplit_write)
  list(APPEND tapsplit_components octave-tapsplit)
endif()
set(CPACK_TAPSPLIT_DEB_COMPONENTS ${tapsplit_components})
set(CPACK_COMPONENTS_ALL ${tapsplit_components})

if(WIN32)
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_GENERATOR DEB TGZ)
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS OFF)
  # Each package's name is its component's; each has its own section and
  # description, a summary line and then the text that says what it holds.
  set(summary "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}")
  set(CPACK_DEBIAN_TAPSPLIT_PACKAGE_NAME tapsplit)
  set(CPACK_DEBIAN_TAPSPLIT_PACKAGE_SECTION science)
  set(CPACK_DEBIAN_TAPSPLIT_DESCRIPTION "${summary}\n${CPACK_PACKAGE_DESCRIPTION}")

  set(CPACK_DEBIAN_LIBTAPSPLIT-DEV_PACKAGE_NAME libtapsplit-dev)
  set(CPACK_DEBIAN_LIBTAPSPLIT-DEV_PACKAGE_SECTION libdevel)
  set(CPACK_DEBIAN_LIBTAPSPLIT-DEV_DESCRIPTION "exact number text forms of tapsplit's coefficient files
The number library of tapsplit, which converts direct-form FIR filters into
the coefficient files of two-way parallel (radix-2) FIR routines: which text
on a line is a coefficient, which double it stands for, which ten-digit
exponent text a double is written as, and the pair sums, all in integer
arithmetic so that every machine gives the same bits.
This package holds the header, the static library and the CMake package
(find_package(tapsplit), target tapsplit::numtext).")

  set(CPACK_DEBIAN_PYTHON3-TAPSPLIT_PACKAGE_NAME python3-tapsplit)
  set(CPACK_DEBIAN_PYTHON3-TAPSPLIT_PACKAGE_SECTION python)
  set(CPACK_DEBIAN_PYTHON3-TAPSPLIT_DESCRIPTION "FIR filter taps into radix-2 coefficient files from Python
The Python 3 module tapsplit runs the converter of the tapsplit package
in-process: a design's taps, a numpy array, into the exact bytes of the
coefficient file of a two-way parallel (radix-2) FIR routine that tapsplit
writes for np.savetxt's export of them; such a file read back into its three
sections; the checker's diagnostics for a coefficient file.")
  if(TARGET tapsplit_python)
    # The interpreter the module was built for: its extension suffix names
    # that one version, which no computed dependency says.
    string(REPLACE "." ";" version "${TAPSPLIT_PYTHON_VERSION}")
    list(GET version 0 major)
    list(GET version 1 minor)
    math(EXPR next_minor "${minor} + 1")
    set(CPACK_DEBIAN_PYTHON3-TAPSPLIT_PACKAGE_DEPENDS
        "python3 (>= ${major}.${minor}~), python3 (<< ${major}.${next_minor}), python3-numpy")
  endif()

  set(CPACK_DEBIAN_OCTAVE-TAPSPLIT_PACKAGE_NAME octave-tapsplit)
  set(CPACK_DEBIAN_OCTAVE-TAPSPLIT_PACKAGE_SECTION math)
  set(CPACK_DEBIAN_OCTAVE-TAPSPLIT_DESCRIPTION "FIR filter taps into radix-2 coefficient files from Octave
The Octave functions tapsplit_write, tapsplit_read and tapsplit_check run the
converter of the tapsplit package in-process: a design's taps into the exact
bytes of the coefficient file of a two-way parallel (radix-2) FIR routine
that tapsplit writes for the guide's fprintf export of them; such a file read
back into its three sections; the checker's diagnostics for a coefficient
file.")
  if(TARGET octave_tapsplit_write)
    # The oct-files are bound to the ABI of the Octave they were built against.
    string(REGEX REPLACE "^api-v" "" abi "${TAPSPLIT_OCTAVE_API}")
    set(CPACK_DEBIAN_OCTAVE-TAPSPLIT_PACKAGE_DEPENDS "octave-abi-${abi}")
    # Octave's libraries are outside the linker's folders; dpkg-shlibdeps
    # finds their packages there.
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${TAPSPLIT_OCTAVE_LIBRARY_DIR})
  endif()
endif()

include(CPack)
