# Checks that the bash completion offers every long option in the list of TOOL --help, and
# none that the help does not name.
cmake_minimum_required(VERSION 3.25)
# -DTOOL=<program> -DNAME=<its name> -DCOMPLETION=<the completion script>
include(${CMAKE_CURRENT_LIST_DIR}/help_options.cmake)
help_options(${TOOL} options LISTED)
help_options(${TOOL} named)
execute_process(COMMAND bash -c "source \"$0\" && _odovo_options \"$1\"" ${COMPLETION} ${NAME}
  OUTPUT_VARIABLE offered RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the completion script fails: exit status ${status}")
endif()
string(REGEX MATCHALL "[^ \n]+" offered "${offered}")
foreach(option IN LISTS options)
  if(option MATCHES "^--" AND NOT option IN_LIST offered)
    message(FATAL_ERROR "${option}, which ${NAME} --help lists, is not completed (offered: ${offered})")
  endif()
endforeach()
foreach(option IN LISTS offered)
  if(NOT option IN_LIST named)
    message(FATAL_ERROR "${option} is completed, but ${NAME} --help does not name it")
  endif()
endforeach()
