# Small helpers shared by every folder's CMakeLists.txt.

# odovo_add_subdirectories(<dir>...): adds each folder that holds a CMakeLists.txt,
# so that a layer can be built before its neighbours exist.
function(odovo_add_subdirectories)
  foreach(dir IN LISTS ARGN)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# odovo_add_test(<name> SOURCES <files>... LIBS <targets>...)
# One GoogleTest program; its cases are registered with ctest one by one. A parameterised
# case is named by its suite's name generator, never by its value: printed values of
# structures are their bytes, addresses included, and would change from run to run.
function(odovo_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    ODOVO_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    ODOVO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "ODOVO_TEST_DATA_DIR=${PROJECT_SOURCE_DIR}/tests/data")
endfunction()
