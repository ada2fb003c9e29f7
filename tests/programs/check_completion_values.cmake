# Checks what the bash completion offers after an option against the program: the --scale
# numbers are the range that TOOL --help states, and the --plot views are the ones it lists;
# each list of the help is in turn held against the program's own refusal, which comes from
# the table the program checks its arguments with. With README and PAGE, the views that the
# README's paragraph on VIEW and the manual page's entry for --plot name are held too.
# -DTOOL=<program> -DNAME=<its name> -DCOMPLETION=<the completion script>
# -DSCALE_ARGS=<arguments before a wrong --scale> [-DVIEW_ARGS=<arguments before a wrong --plot>]
# [-DREADME=<README.md> -DPAGE=<the program's mdoc page>]
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${TOOL} --help TIMEOUT 20 OUTPUT_VARIABLE usage RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TOOL} --help: exit status ${status}")
endif()

# completed(<option> <out-var>): the words the completion offers after "NAME <option>".
function(completed option out)
  execute_process(COMMAND bash -c "source \"$0\" && COMP_WORDS=(\"$1\" \"$2\" '') && COMP_CWORD=2 && _odovo \"$1\" && echo \"\${COMPREPLY[*]}\""
    ${COMPLETION} ${NAME} ${option} OUTPUT_VARIABLE offered RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the completion script fails: exit status ${status}")
  endif()
  string(REGEX MATCHALL "[^ \n]+" offered "${offered}")
  set(${out} "${offered}" PARENT_SCOPE)
endfunction()

# refusal(<out-var> <argument>...): what TOOL says on standard error, refusing them.
function(refusal out)
  execute_process(COMMAND ${TOOL} ${ARGN} TIMEOUT 20 OUTPUT_QUIET ERROR_VARIABLE said RESULT_VARIABLE status)
  if(status EQUAL 0)
    message(FATAL_ERROR "${TOOL} ${ARGN} was not refused")
  endif()
  set(${out} "${said}" PARENT_SCOPE)
endfunction()

if(NOT usage MATCHES "\n +--scale N [^\n]*1 to ([0-9]+)")
  message(FATAL_ERROR "${TOOL} --help states no range of --scale")
endif()
set(largest ${CMAKE_MATCH_1})
refusal(said ${SCALE_ARGS} --scale 1000000)
if(NOT said MATCHES "from 1 to ${largest}[^0-9]")
  message(FATAL_ERROR "--help gives --scale 1 to ${largest}, the program says: ${said}")
endif()
set(numbers "")
foreach(n RANGE 1 ${largest})
  list(APPEND numbers ${n})
endforeach()
completed(--scale offered)
if(NOT offered STREQUAL numbers)
  message(FATAL_ERROR "--scale completes to \"${offered}\", --help gives 1 to ${largest}")
endif()

if(DEFINED VIEW_ARGS)
  if(NOT usage MATCHES "\n +--plot VIEW [^\n]*one of:\n((           *[a-z, -]+\n)+)")
    message(FATAL_ERROR "${TOOL} --help lists no views")
  endif()
  string(REGEX MATCHALL "[a-z-]+" views "${CMAKE_MATCH_1}")
  refusal(said ${VIEW_ARGS} --plot no-such-view)
  string(REGEX REPLACE ".*the views: ([a-z, -]+).*" "\\1" table "${said}")
  string(REGEX MATCHALL "[a-z-]+" table "${table}")
  if(NOT views STREQUAL table)
    message(FATAL_ERROR "--help lists the views \"${views}\", the program knows \"${table}\"")
  endif()
  completed(--plot offered)
  if(NOT offered STREQUAL views)
    message(FATAL_ERROR "--plot completes to \"${offered}\", --help lists \"${views}\"")
  endif()

  # held(<file> <list> <item> <what>): the views a document names, in the order --help
  # lists them. <list> matches the passage that lists them (its first group), <item> each
  # view in it with what stands before the name, which is dropped.
  function(held file list item what)
    file(READ ${file} text)
    if(NOT text MATCHES "${list}")
      message(FATAL_ERROR "${file} has no ${what}")
    endif()
    string(REGEX MATCHALL "${item}[a-z-]+" listed "${CMAKE_MATCH_1}")
    list(TRANSFORM listed REPLACE "^${item}" "")
    list(TRANSFORM listed REPLACE "`" "")
    if(NOT listed STREQUAL views)
      message(FATAL_ERROR "${file} names the views \"${listed}\", --help lists \"${views}\"")
    endif()
  endfunction()
  if(DEFINED README)
    held(${README} "\n`VIEW` is one of the graph area's views: ([^.]*)\\." "`" "paragraph on VIEW")
  endif()
  if(DEFINED PAGE)
    # The entry's list of views ends at the first colon.
    held(${PAGE} "\n\\.It Fl -plot Ar view\n([^:]*) :\n" "\n\\.Cm " "entry for --plot that lists the views")
  endif()
endif()
