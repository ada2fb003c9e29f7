# Runs the report tool on one fixture and compares its output with the expected file.
# -DTOOL=<odovo-report> -DINPUT=<logbook> -DEXPECTED=<file> [-DARGS=<arguments separated by |>]
# [-DACTUAL=<file>] [-DSTATUS=<expected exit status, 0 unless given>]
# With the environment variable ODOVO_UPDATE_EXPECTED=1 the expected file is rewritten
# instead (an explicit mode that CI never runs).
string(REPLACE "|" ";" ARGS "${ARGS}")
if(NOT STATUS)
  set(STATUS 0)
endif()
execute_process(COMMAND ${TOOL} ${ARGS} ${INPUT}
  OUTPUT_VARIABLE actual ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL STATUS)
  message(FATAL_ERROR "odovo-report exited with ${status}: ${errors}")
endif()
if("$ENV{ODOVO_UPDATE_EXPECTED}" STREQUAL "1")
  file(WRITE ${EXPECTED} "${actual}")
  return()
endif()
file(READ ${EXPECTED} expected)
if(NOT actual STREQUAL expected)
  file(WRITE ${ACTUAL} "${actual}")
  message(FATAL_ERROR "output differs from ${EXPECTED}; actual output in ${ACTUAL}:\n${actual}")
endif()
