# The program's answers to the logbook's prompts: the Setup dialog and the message boxes,
# driven as a user would on the headless device. Included from this folder's CMakeLists.txt.
odovo_add_test(shell_prompts_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/setup_dialog_test.cpp ${CMAKE_CURRENT_LIST_DIR}/program_prompts_test.cpp
         
  LIBS shell_prompts test_support platform_dialogs logbook_test_support)
