# Checks a program's manual page against the program: the page is clean under mandoc's
# lint, and every option that TOOL --help lists appears in the page as printed.
# -DTOOL=<program> -DPAGE=<the page's mdoc source> -DMANDOC=<mandoc>
# From the pages' folder, where lint finds the pages that SEE ALSO names.
get_filename_component(folder ${PAGE} DIRECTORY)
execute_process(COMMAND ${MANDOC} -T lint ${PAGE} WORKING_DIRECTORY ${folder} OUTPUT_VARIABLE lint ERROR_VARIABLE lint RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT lint STREQUAL "")
  message(FATAL_ERROR "mandoc -T lint ${PAGE}:\n${lint}")
endif()

execute_process(COMMAND ${MANDOC} -T ascii ${PAGE} OUTPUT_VARIABLE page RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "mandoc -T ascii ${PAGE}: exit status ${status}")
endif()
# Bold and underline are a character, a backspace and the character again (or an underscore
# first): only the printed characters count.
string(ASCII 8 backspace)
string(REGEX REPLACE ".${backspace}" "" page "${page}")

include(${CMAKE_CURRENT_LIST_DIR}/help_options.cmake)
help_options(${TOOL} options)
foreach(option IN LISTS options)
  string(REGEX MATCH "[^a-z-]${option}[^a-z-]" found "${page}")
  if(NOT found)
    message(FATAL_ERROR "${option}, which ${TOOL} --help lists, is missing from ${PAGE}")
  endif()
endforeach()
