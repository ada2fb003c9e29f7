# The README's migration, as a user runs it: odovo-import writes the logbook, odovo-report
# reads it back; then --append of the same export adds nothing.
# -DIMPORT=<odovo-import> -DREPORT=<odovo-report> -DCASE=<fixture folder> -DWORK=<scratch folder>
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(logbook ${WORK}/Odovo.txt)
set(exports ${CASE}/fuelups.csv ${CASE}/services.csv)
execute_process(COMMAND ${IMPORT} fuelly ${exports} --output ${logbook} --units ,USD,,gas
  OUTPUT_VARIABLE summary ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "odovo-import exited with ${status}: ${errors}")
endif()
file(READ ${logbook} written)
file(READ ${CASE}/logbook.txt expected)
if(NOT written STREQUAL expected)
  message(FATAL_ERROR "the logbook differs from ${CASE}/logbook.txt:\n${written}")
endif()
execute_process(COMMAND ${REPORT} ${logbook} OUTPUT_VARIABLE report RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT report MATCHES "Logbook Odovo: 7 entries" OR NOT report MATCHES "Warnings: none")
  message(FATAL_ERROR "odovo-report on the import: ${status}\n${report}")
endif()
execute_process(COMMAND ${IMPORT} fuelly ${exports} --output ${logbook} --units ,USD,,gas --append
  OUTPUT_VARIABLE summary RESULT_VARIABLE status)
file(READ ${logbook} again)
if(NOT status EQUAL 0 OR NOT again STREQUAL expected OR NOT summary MATCHES "left out: 7")
  message(FATAL_ERROR "--append of the same export changed the logbook (${status}):\n${summary}")
endif()
