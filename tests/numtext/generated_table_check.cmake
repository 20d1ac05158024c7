cmake_minimum_required(VERSION 3.25)
# A table written out by a generator script, which computes it with exact
# fractions: the script's output now must still be the table the code holds,
# entry for entry (the lines that start "    {0x"), and there must be ENTRIES of
# them. Without python3 there is nothing to run.
if(NOT PYTHON OR NOT EXISTS "${PYTHON}")
  message(STATUS "table check skipped: no python3 on this machine to run ${GENERATOR}")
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
if(NOT count EQUAL ENTRIES)
  message(FATAL_ERROR "${TABLE} holds ${count} entries, not ${ENTRIES}")
endif()
if(NOT generated_lines STREQUAL table_lines)
  string(REPLACE ";" "\n" generated_text "${generated_lines}")
  string(REPLACE ";" "\n" table_text "${table_lines}")
  message(FATAL_ERROR "the generator's entries differ from the table.\ngenerated:\n${generated_text}\n"
                      "in ${TABLE}:\n${table_text}")
endif()
