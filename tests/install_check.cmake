# Installs the build into a scratch prefix and checks that the programs, their
# manual pages, the front ends (FRONT_END_FILES, separated by |) and the
# user's guide with what it points at land where users look for them (DOC_DIR: share/doc/tapsplit, or the top on Windows), and
# that the number text library installs as a package: with CONSUMER_DIR
# given (native builds), a small project of its own finds it, builds against
# it and runs, and so does the example in README.
set(prefix "${BUILD_DIR}/install-check")
file(REMOVE_RECURSE "${prefix}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "install failed: ${result}")
endif()
foreach(installed bin/tapsplit${EXE_SUFFIX} share/man/man1/tapsplit.1 include/tapsplit/numtext.hpp
                  bin/tapsplit-check${EXE_SUFFIX} share/man/man1/tapsplit-check.1
                  ${DOC_DIR}/README.md ${DOC_DIR}/LICENSE${TEXT_SUFFIX} ${DOC_DIR}/CHANGELOG${TEXT_SUFFIX}
                  ${DOC_DIR}/examples/lowpass64.txt ${DOC_DIR}/examples/lowpass64.rad2 ${DOC_DIR}/docs/numbers.md
                  ${DOC_DIR}/docs/lowpass64-response.svg)
  if(NOT EXISTS "${prefix}/${installed}")
    message(FATAL_ERROR "not installed: ${installed}")
  endif()
endforeach()
# The Python module and the oct-files, where they were built.
string(REPLACE "|" ";" front_end_files "${FRONT_END_FILES}")
foreach(installed IN LISTS front_end_files)
  if(NOT EXISTS "${prefix}/${installed}")
    message(FATAL_ERROR "not installed: ${installed}")
  endif()
endforeach()
file(GLOB_RECURSE package_files RELATIVE "${prefix}" "${prefix}/*/tapsplitConfig.cmake"
     "${prefix}/*/tapsplitConfigVersion.cmake" "${prefix}/*/tapsplitTargets.cmake")
list(LENGTH package_files package_file_count)
if(NOT package_file_count EQUAL 3)
  message(FATAL_ERROR "package files installed: ${package_files}")
endif()

# The installed guide names nothing that is not installed beside it without
# saying that it is in the source tree (with PYTHON given).
if(PYTHON)
  execute_process(COMMAND "${PYTHON}" "${GUIDE_CHECK}" "${prefix}/${DOC_DIR}/README.md" "${prefix}/${DOC_DIR}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the installed guide points at what is not installed:\n${output}")
  endif()
endif()

# The installed header must stand alone: nothing of the project's tree beside it.
file(STRINGS "${prefix}/include/tapsplit/numtext.hpp" includes REGEX "^#include")
foreach(line IN LISTS includes)
  if(NOT line MATCHES "^#include <[a-z]+>$")
    message(FATAL_ERROR "the installed header includes more than the standard library: ${line}")
  endif()
endforeach()

# Configures SOURCE against the installed package in BUILD, builds it with the
# build's own compiler and flags (EXTRA_FLAGS added), runs PROGRAM there and
# leaves what it wrote in OUTPUT.
function(build_and_run source build program extra_flags output)
  file(REMOVE_RECURSE "${build}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -S "${source}" -B "${build}" -G "${GENERATOR}"
                          "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}" "-DCMAKE_BUILD_TYPE=${BUILD_TYPE}"
                          "-DCMAKE_CXX_FLAGS=${CXX_FLAGS} ${extra_flags}" "-DCMAKE_EXE_LINKER_FLAGS=${LINKER_FLAGS}"
                          "-DCMAKE_PREFIX_PATH=${prefix}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE log ERROR_VARIABLE log)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${source} does not configure against the installed package:\n${log}")
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" --build "${build}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE log ERROR_VARIABLE log)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${source} does not build against the installed package:\n${log}")
  endif()
  execute_process(COMMAND "${build}/${program}${EXE_SUFFIX}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${program} of ${source} failed (${result}): ${out}")
  endif()
  file(REMOVE_RECURSE "${build}")
  set(${output} "${out}" PARENT_SCOPE)
endfunction()

# The fenced block after the line "<!-- snippet: NAME -->" of the README.
function(readme_snippet name block)
  file(READ "${README}" text)
  set(marker "<!-- snippet: ${name} -->\n```")
  string(FIND "${text}" "${marker}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${README} has no snippet '${name}'")
  endif()
  string(LENGTH "${marker}" marker_length)
  math(EXPR at "${at} + ${marker_length}")
  string(SUBSTRING "${text}" ${at} -1 text)
  # The rest of the fence's line names the language.
  string(FIND "${text}" "\n" at)
  math(EXPR at "${at} + 1")
  string(SUBSTRING "${text}" ${at} -1 text)
  string(FIND "${text}" "```" at)
  string(SUBSTRING "${text}" 0 ${at} text)
  set(${block} "${text}" PARENT_SCOPE)
endfunction()

if(CONSUMER_DIR)
  build_and_run("${CONSUMER_DIR}" "${BUILD_DIR}/install-check-consumer" consumer "" output)
  message(STATUS "${output}")

  # The README's example as a reader copies it: its CMake lines under a
  # project of one program, its code as that program. It must build cleanly and
  # print what the README says it prints.
  readme_snippet(numtext-cmake cmake_lines)
  readme_snippet(numtext-cpp code)
  readme_snippet(numtext-output expected)
  set(example "${BUILD_DIR}/install-check-readme")
  file(REMOVE_RECURSE "${example}")
  file(WRITE "${example}/CMakeLists.txt"
       "cmake_minimum_required(VERSION 3.25)\nproject(readme_example LANGUAGES CXX)\n"
       "add_executable(myprogram main.cpp)\n${cmake_lines}")
  file(WRITE "${example}/main.cpp" "${code}")
  build_and_run("${example}" "${example}-build" myprogram "-Wall -Wextra -Wpedantic -Wconversion -Werror" output)
  if(NOT output STREQUAL expected)
    message(FATAL_ERROR "the README's library example prints\n${output}\ninstead of\n${expected}")
  endif()
  message(STATUS "the README's library example prints what the README says")
  file(REMOVE_RECURSE "${example}")
endif()
file(REMOVE_RECURSE "${prefix}")
