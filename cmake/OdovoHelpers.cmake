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

# odovo_add_test(<name> SOURCES <files>... LIBS <targets>... [LABELS <labels>...])
# One GoogleTest program; its cases are registered with ctest one by one. A parameterised
# case is named by its suite's name generator, never by its value: printed values of
# structures are their bytes, addresses included, and would change from run to run.
function(odovo_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    ODOVO_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    ODOVO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  set(labels "")
  if(T_LABELS)
    set(labels LABELS "${T_LABELS}")  # for ctest -L
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "ODOVO_TEST_DATA_DIR=${PROJECT_SOURCE_DIR}/tests/data" ${labels})
endfunction()

# ---- Include paths: each target sees only the folders it links -----------------------------
# Sources include headers by their path from src/ ("platform/window/window.h"), but no target
# has src/ itself on its include path. Each library publishes its own folder with
# odovo_headers(): an include root of its own under the build folder, holding only a link to
# that folder (or to the listed headers). A target thus compiles against its own folder and
# those of the targets it links, directly or through their PUBLIC links; an include of any
# other folder fails to compile. tests/layering checks the includes themselves against the
# allowed edges in src/layers.txt, which also catches an edge that a PUBLIC link lets through.
#
# odovo_headers(<target> [HEADERS <file>...])
#   A new folder's library takes three steps:
#     add_library(display STATIC main_window_paint.cpp keypad.cpp)
#     odovo_headers(display)                      # publishes src/display as "display/..."
#     target_link_libraries(display PUBLIC statistics logbook platform_gdi platform_window)
#   and a row in src/layers.txt ("display: ..."). Link PUBLIC what the folder's headers
#   include, PRIVATE what only its sources include. Without HEADERS the whole folder is
#   published; with HEADERS only those files, for a folder split over several targets (a
#   header-only INTERFACE target works the same way); the target's own sources still see
#   all of its folder. Executables may call it too.
function(odovo_headers target)
  cmake_parse_arguments(H "" "" "HEADERS" ${ARGN})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  if(folder MATCHES "^\\.\\.")
    message(FATAL_ERROR "odovo_headers(${target}): ${CMAKE_CURRENT_SOURCE_DIR} is not under src/")
  endif()
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  set(published ${root}/${folder})
  # Made afresh at each configure, so that a header dropped from HEADERS disappears.
  file(REMOVE_RECURSE ${root})
  get_target_property(type ${target} TYPE)
  if(H_HEADERS)
    file(MAKE_DIRECTORY ${published})
    foreach(header IN LISTS H_HEADERS)
      if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${header})
        message(FATAL_ERROR "odovo_headers(${target}): no ${folder}/${header}")
      endif()
      file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${published}/${header} SYMBOLIC)
    endforeach()
    # The target's own sources still see the whole folder, its inner headers included.
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      odovo_link_folder(${PROJECT_BINARY_DIR}/include/${target}.inner ${folder})
      target_include_directories(${target} PRIVATE ${PROJECT_BINARY_DIR}/include/${target}.inner)
    endif()
  else()
    odovo_link_folder(${root} ${folder})
  endif()
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# Makes <root>/<folder> a link to src/<folder>, afresh.
function(odovo_link_folder root folder)
  file(REMOVE_RECURSE ${root})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
endfunction()
