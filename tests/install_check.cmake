# Installs the build into a scratch prefix and checks that the programs, their
# manual pages and the user's guide with what it points at land where users
# look for them (DOC_DIR: share/doc/tapsplit, or the top on Windows), and
# that the number text library installs as a package: with CONSUMER_DIR
# given (native builds), a small project of its own finds it, builds against
# it and runs.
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
file(GLOB_RECURSE package_files RELATIVE "${prefix}" "${prefix}/*/tapsplitConfig.cmake"
     "${prefix}/*/tapsplitConfigVersion.cmake" "${prefix}/*/tapsplitTargets.cmake")
list(LENGTH package_files package_file_count)
if(NOT package_file_count EQUAL 3)
  message(FATAL_ERROR "package files installed: ${package_files}")
endif()

# The installed header must stand alone: nothing of the project's tree beside it.
file(STRINGS "${prefix}/include/tapsplit/numtext.hpp" includes REGEX "^#include")
foreach(line IN LISTS includes)
  if(NOT line MATCHES "^#include <[a-z]+>$")
    message(FATAL_ERROR "the installed header includes more than the standard library: ${line}")
  endif()
endforeach()

if(CONSUMER_DIR)
  set(consumer_build "${BUILD_DIR}/install-check-consumer")
  file(REMOVE_RECURSE "${consumer_build}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -S "${CONSUMER_DIR}" -B "${consumer_build}" -G "${GENERATOR}"
                          "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}" "-DCMAKE_BUILD_TYPE=${BUILD_TYPE}"
                          "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${LINKER_FLAGS}"
                          "-DCMAKE_PREFIX_PATH=${prefix}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the consumer project does not configure against the installed package:\n${output}")
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" --build "${consumer_build}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the consumer project does not build against the installed package:\n${output}")
  endif()
  execute_process(COMMAND "${consumer_build}/consumer${EXE_SUFFIX}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the consumer program failed (${result}): ${output}")
  endif()
  message(STATUS "${output}")
  file(REMOVE_RECURSE "${consumer_build}")
endif()
file(REMOVE_RECURSE "${prefix}")
