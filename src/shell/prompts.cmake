# The program's answers to the logbook's prompts: message boxes and the Setup dialog.
# Included from this folder's CMakeLists.txt.
add_library(shell_prompts ${CMAKE_CURRENT_LIST_DIR}/setup_dialog.cpp ${CMAKE_CURRENT_LIST_DIR}/program_prompts.cpp)
target_link_libraries(shell_prompts PUBLIC logbook resources_dialogs platform_headers platform_window
  platform_dialogs platform_controls platform_text)
