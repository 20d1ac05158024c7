# TAPSPLIT_SANITIZE: the sanitizers the whole build is compiled and linked
# with: the libraries, the programs, the tests, the benchmarks, the fuzzers,
# and GoogleTest where it is built from its sources here. A list of the names
# -fsanitize takes ("address;undefined", "undefined"), ON for
# address;undefined, or empty or OFF for none. The fuzzers always run under
# sanitizers: for them an empty value means address;undefined.
#
# A finding ends the program that makes it: nothing recovers and goes on, so
# a test that provokes one fails.
#
# Sets tapsplit_sanitize_flags to the compile flags it adds, for a project
# built outside this one against this build's libraries (the install test's).
set(TAPSPLIT_SANITIZE "" CACHE STRING
    "Sanitizers for the whole build: a list such as address;undefined, ON for that pair, or empty for none")

string(TOUPPER "${TAPSPLIT_SANITIZE}" tapsplit_sanitize_word)
if(tapsplit_sanitize_word MATCHES "^(ON|YES|TRUE|Y|1)$")
  set(tapsplit_sanitizers address undefined)
elseif(tapsplit_sanitize_word MATCHES "^(|OFF|NO|FALSE|N|0)$")
  set(tapsplit_sanitizers "")
else()
  set(tapsplit_sanitizers ${TAPSPLIT_SANITIZE})
endif()
if(TAPSPLIT_BUILD_FUZZERS AND NOT tapsplit_sanitizers)
  set(tapsplit_sanitizers address undefined)
endif()

set(tapsplit_sanitize_flags "")
if(tapsplit_sanitizers)
  foreach(name IN LISTS tapsplit_sanitizers)
    if(NOT name MATCHES "^(address|undefined|leak|thread)$")
      message(FATAL_ERROR "TAPSPLIT_SANITIZE: '${name}' is not one of address, undefined, leak, thread")
    endif()
  endforeach()
  list(JOIN tapsplit_sanitizers "," tapsplit_sanitize_list)
  set(tapsplit_sanitize_options -fsanitize=${tapsplit_sanitize_list} -fno-sanitize-recover=all
                                -fno-omit-frame-pointer)
  add_compile_options(${tapsplit_sanitize_options})
  add_link_options(-fsanitize=${tapsplit_sanitize_list})
  list(JOIN tapsplit_sanitize_options " " tapsplit_sanitize_flags)
  message(STATUS "Sanitizers: ${tapsplit_sanitize_list}")
endif()
