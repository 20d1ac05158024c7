# Configures the project in scratch folders as on a machine without GoogleTest
# (its package hidden, its sources looked for in an empty folder): the
# programs' build must go on with the tests off and say why, and a build that
# asks for the tests must stop. Nothing is built.
set(scratch "${BUILD_DIR}/configure-check")
file(REMOVE_RECURSE "${scratch}")
file(MAKE_DIRECTORY "${scratch}/no-googletest")

function(configure_without_googletest folder status output)
  execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${scratch}/${folder}" -G "${GENERATOR}"
                          "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
                          "-DTAPSPLIT_GTEST_SOURCE_DIR=${scratch}/no-googletest" ${ARGN}
                  RESULT_VARIABLE result OUTPUT_VARIABLE log ERROR_VARIABLE log)
  set(${status} "${result}" PARENT_SCOPE)
  set(${output} "${log}" PARENT_SCOPE)
endfunction()

configure_without_googletest(tests-not-asked status output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "without GoogleTest, configuring the programs fails (${status}):\n${output}")
endif()
if(NOT output MATCHES "Tests: off, no GoogleTest package")
  message(FATAL_ERROR "without GoogleTest, the configure step does not say that the tests are off:\n${output}")
endif()
if(EXISTS "${scratch}/tests-not-asked/tests")
  message(FATAL_ERROR "without GoogleTest, the tests are configured all the same")
endif()

configure_without_googletest(tests-asked status output -DTAPSPLIT_BUILD_TESTS=ON)
if(status EQUAL 0)
  message(FATAL_ERROR "with -DTAPSPLIT_BUILD_TESTS=ON and no GoogleTest, the configure step succeeds:\n${output}")
endif()
if(NOT output MATCHES "TAPSPLIT_BUILD_TESTS is ON, but GoogleTest is missing")
  message(FATAL_ERROR "with -DTAPSPLIT_BUILD_TESTS=ON and no GoogleTest, the error does not say why:\n${output}")
endif()
file(REMOVE_RECURSE "${scratch}")
message(STATUS "without GoogleTest: the programs configure with the tests off; asking for the tests fails")
