# Runs the program headless through every view of the graph area (the e2e views script, on
# the same logbook) and checks that odovo-report --plot draws each view with exactly the
# pixels of the program's screenshot, cropped to the graph area; --scale 2 doubles each one.
# -DODOVO=<odovo> -DREPORT=<odovo-report> -DSCRIPT=<views script> -DLOGBOOK=<fixture>
# The statistics text names the logbook by its file's base name, as the device names it by the
# program's, so both read Odovo.txt. -DCONVERT=<ImageMagick convert> -DCOMPARE=<ImageMagick compare> -DWORK=<scratch folder>
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/root)
file(COPY_FILE ${LOGBOOK} ${WORK}/root/Odovo.txt)
execute_process(COMMAND ${ODOVO} --root ${WORK}/root --script ${SCRIPT} --screenshot odovo_views.png
  WORKING_DIRECTORY ${WORK} TIMEOUT 60 RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the headless run failed (${status}): ${errors}")
endif()

# The screen's caption is 26 rows; the graph area runs from client row 97 to the keypad's 203.
set(crop 240x106+0+123)
set(views statistics:odovo_views_text economy-distance:odovo_views_economy_distance
  economy-time:odovo_views_economy_time economy-table:odovo_views_economy_table
  costs-table:odovo_views_costs_table costs-distance:odovo_views_costs_distance costs-time:odovo_views)
foreach(pair IN LISTS views)
  string(REPLACE ":" ";" pair ${pair})
  list(GET pair 0 view)
  list(GET pair 1 shot)
  execute_process(COMMAND ${REPORT} ${WORK}/root/Odovo.txt --plot ${view} --output ${WORK}/${view}.png
    RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "--plot ${view} failed (${status}): ${errors}")
  endif()
  execute_process(COMMAND ${CONVERT} ${WORK}/${shot}.png -crop ${crop} +repage ${WORK}/${shot}.area.png
    RESULT_VARIABLE status)
  execute_process(COMMAND ${COMPARE} -metric AE ${WORK}/${shot}.area.png ${WORK}/${view}.png ${WORK}/${view}.diff.png
    ERROR_VARIABLE differing RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT differing STREQUAL "0")
    message(FATAL_ERROR "--plot ${view}: ${differing} pixels differ from ${shot}.png's graph area "
                        "(see ${WORK}/${view}.diff.png)")
  endif()
endforeach()

execute_process(COMMAND ${REPORT} ${WORK}/root/Odovo.txt --plot economy-distance --scale 2 --output ${WORK}/double.png
  RESULT_VARIABLE status)
execute_process(COMMAND ${CONVERT} ${WORK}/economy-distance.png -filter point -resize 200% ${WORK}/doubled.png)
execute_process(COMMAND ${COMPARE} -metric AE ${WORK}/double.png ${WORK}/doubled.png null:
  ERROR_VARIABLE differing RESULT_VARIABLE compared)
if(NOT status EQUAL 0 OR NOT compared EQUAL 0 OR NOT differing STREQUAL "0")
  message(FATAL_ERROR "--scale 2 is not each pixel doubled: ${differing} pixels differ")
endif()
