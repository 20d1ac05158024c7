# Installs the build into a scratch prefix and checks that the program, its
# manual page and the user's guide with what it points at land where users
# look for them (DOC_DIR: share/doc/tapsplit, or the top on Windows).
set(prefix "${BUILD_DIR}/install-check")
file(REMOVE_RECURSE "${prefix}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "install failed: ${result}")
endif()
foreach(installed bin/tapsplit${EXE_SUFFIX} share/man/man1/tapsplit.1
                  ${DOC_DIR}/README.md ${DOC_DIR}/LICENSE${TEXT_SUFFIX} ${DOC_DIR}/CHANGELOG${TEXT_SUFFIX}
                  ${DOC_DIR}/examples/lowpass64.txt ${DOC_DIR}/examples/lowpass64.rad2)
  if(NOT EXISTS "${prefix}/${installed}")
    message(FATAL_ERROR "not installed: ${installed}")
  endif()
endforeach()
file(REMOVE_RECURSE "${prefix}")
