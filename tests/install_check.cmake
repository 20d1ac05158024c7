# Installs the build into a scratch prefix and checks that the program and its
# manual page, and the checker and its page, land where users look for them.
set(prefix "${BUILD_DIR}/install-check")
file(REMOVE_RECURSE "${prefix}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "install failed: ${result}")
endif()
foreach(installed bin/tapsplit${EXE_SUFFIX} share/man/man1/tapsplit.1 bin/tapsplit-check${EXE_SUFFIX}
                  share/man/man1/tapsplit-check.1)
  if(NOT EXISTS "${prefix}/${installed}")
    message(FATAL_ERROR "not installed: ${installed}")
  endif()
endforeach()
file(REMOVE_RECURSE "${prefix}")
