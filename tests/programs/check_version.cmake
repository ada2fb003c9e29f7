# Runs TOOL --version and checks that it prints EXPECTED as its only line and succeeds.
# -DTOOL=<program> -DEXPECTED=<"NAME VERSION">
execute_process(COMMAND ${TOOL} --version TIMEOUT 20
  OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "exit status ${status}; stderr: ${errors}")
endif()
if(NOT output STREQUAL "${EXPECTED}\n" OR NOT errors STREQUAL "")
  message(FATAL_ERROR "expected \"${EXPECTED}\" alone, got: \"${output}\", stderr: \"${errors}\"")
endif()
