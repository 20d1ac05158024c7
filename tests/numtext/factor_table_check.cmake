# The factor tables are written out by tools/make_powers_of_ten.py, which
# computes them with exact fractions: its output now must still be the table
# the code holds, entry for entry. Without python3 there is nothing to run.
if(NOT PYTHON OR NOT EXISTS "${PYTHON}")
  message(STATUS "factor table check skipped: no python3 on this machine to run ${GENERATOR}")
  return()
endif()
execute_process(COMMAND "${PYTHON}" "${GENERATOR}" RESULT_VARIABLE result OUTPUT_VARIABLE output
                ERROR_VARIABLE error)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} failed (${result}): ${error}")
endif()
string(REPLACE "\n" ";" generated_lines "${output}")
list(FILTER generated_lines INCLUDE REGEX "^    {0x")
file(STRINGS "${TABLE}" table_lines REGEX "^    {0x")
list(LENGTH table_lines count)
if(NOT count EQUAL 38)
  message(FATAL_ERROR "${TABLE} holds ${count} factor entries, not 2 × 19")
endif()
if(NOT generated_lines STREQUAL table_lines)
  string(REPLACE ";" "\n" generated_text "${generated_lines}")
  string(REPLACE ";" "\n" table_text "${table_lines}")
  message(FATAL_ERROR "the generator's entries differ from the table.\ngenerated:\n${generated_text}\n"
                      "in ${TABLE}:\n${table_text}")
endif()
