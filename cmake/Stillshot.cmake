# Shared build settings for every target of ours.

set(STILLSHOT_DATA_DIR ${CMAKE_SOURCE_DIR}/data)
# Every test executable and the game carry the leak-report defaults for system libraries.
set(STILLSHOT_SANITIZER_DEFAULTS ${CMAKE_SOURCE_DIR}/tests/support/SanitizerDefaults.cpp)

# Warnings as errors on our own code (third-party headers come in as SYSTEM).
function(stillshot_target_options tgt)
  target_compile_options(${tgt} PRIVATE -Wall -Wextra -Werror)
  target_compile_definitions(${tgt} PRIVATE STILLSHOT_SOURCE_DATA_DIR="${STILLSHOT_DATA_DIR}")
endfunction()

# stillshot_add_test(name SOURCES a.cpp b.cpp LIBS lib1 lib2)
function(stillshot_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${STILLSHOT_SANITIZER_DEFAULTS})
  stillshot_target_options(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE STILLSHOT_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/test-output")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# stillshot_add_bench(name SOURCES a.cpp LIBS lib1)
function(stillshot_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT TARGET benchmark::benchmark)
    message(STATUS "Google Benchmark not found: ${name} skipped")
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  stillshot_target_options(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
endfunction()
