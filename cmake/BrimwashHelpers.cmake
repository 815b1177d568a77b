include(GoogleTest)

# bw_library(NAME name SOURCES ... LIBS ...): a static library of the project, with the
# repository root on its include path so headers are included as "engine/core/node.h".
function(bw_library)
  cmake_parse_arguments(A "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_library(${A_NAME} STATIC ${A_SOURCES})
  target_include_directories(${A_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${A_NAME} PUBLIC ${A_LIBS})
endfunction()

# bw_test(NAME name SOURCES ... LIBS ...): a GoogleTest executable registered with CTest.
# Tests find the generated assets (the asset generator's folder, BW_ASSETS) through BW_TEST_ASSETS.
# Each test is labelled with its folder's first name below tests/ (engine, app, menus, activities,
# ...), so `ctest -L` runs one layer's tests (scripts/mutate runs the game's).
function(bw_test)
  cmake_parse_arguments(A "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${A_NAME} ${A_SOURCES})
  target_include_directories(${A_NAME} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${A_NAME} PRIVATE ${A_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  target_compile_definitions(${A_NAME} PRIVATE
    BW_SOURCE_DIR="${PROJECT_SOURCE_DIR}" BW_BINARY_DIR="${PROJECT_BINARY_DIR}"
    BW_TEST_ASSETS="${BW_ASSETS}")
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" layer "${folder}")
  gtest_discover_tests(${A_NAME} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600 LABELS "${layer}")
endfunction()

# bw_bench(NAME name SOURCES ... LIBS ...): a Google Benchmark suite; never run by CTest.
function(bw_bench)
  cmake_parse_arguments(A "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${A_NAME} ${A_SOURCES})
  target_include_directories(${A_NAME} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${A_NAME} PRIVATE ${A_LIBS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${A_NAME} PRIVATE
    BW_SOURCE_DIR="${PROJECT_SOURCE_DIR}" BW_BINARY_DIR="${PROJECT_BINARY_DIR}")
endfunction()

# bw_activity_folders(LINK lib): adds every activity's folder below this one (each with its own
# CMakeLists.txt), and links each executable made there with `lib` whatever else it names, so an
# activity's tests and benchmarks need no more than their own sources.
function(bw_activity_folders)
  cmake_parse_arguments(A "" "LINK" "" ${ARGN})
  file(GLOB activity_dirs LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(dir IN LISTS activity_dirs)
    if(NOT EXISTS ${dir}/CMakeLists.txt)
      continue()
    endif()
    add_subdirectory(${dir})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "EXECUTABLE")
        target_link_libraries(${target} PRIVATE ${A_LINK})
      endif()
    endforeach()
  endforeach()
endfunction()

# bw_fuzz(NAME name SOURCES ... LIBS ...): a libFuzzer target (BW_FUZZ, clang only). The reader's
# own sources go in SOURCES, so libFuzzer sees their coverage; what they stand on goes in LIBS.
# scripts/fuzz runs every target named in BW_FUZZ_TARGETS for a fixed number of inputs.
function(bw_fuzz)
  cmake_parse_arguments(A "" "NAME" "SOURCES;LIBS" ${ARGN})
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "BW_FUZZ needs clang (configure with CXX=clang++)")
  endif()
  add_executable(${A_NAME} ${A_SOURCES})
  target_include_directories(${A_NAME} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${A_NAME} PRIVATE -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
  target_link_options(${A_NAME} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${A_NAME} PRIVATE ${A_LIBS})
  set_property(GLOBAL APPEND PROPERTY BW_FUZZ_TARGETS ${A_NAME})
endfunction()

# The libraries of test code a shipped program never links (the test driver, the script runner,
# the players, the brimwash program's game with its script commands): tests/app/ holds the game
# and the Android library to it, the web build its served program.
set(BW_TEST_CODE_LIBRARIES bw_testing bw_script bw_players brimwash_game)

# bw_link_closure(target out): appends to the list `out` every library `target` links, directly
# or not.
function(bw_link_closure target out)
  set(seen ${${out}})
  get_target_property(libs ${target} INTERFACE_LINK_LIBRARIES)
  foreach(lib IN LISTS libs)
    if(TARGET ${lib} AND NOT lib IN_LIST seen)
      list(APPEND seen ${lib})
      bw_link_closure(${lib} seen)
    endif()
  endforeach()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# bw_program_link_closure(target out): sets `out` to every library a program (an executable or a
# shared library) links, directly or not.
function(bw_program_link_closure target out)
  get_target_property(links ${target} LINK_LIBRARIES)
  foreach(lib IN LISTS links)
    if(TARGET ${lib})
      bw_link_closure(${lib} links)
    endif()
  endforeach()
  set(${out} ${links} PARENT_SCOPE)
endfunction()
