# Shared build settings for every target of ours.

set(STILLSHOT_DATA_DIR ${CMAKE_SOURCE_DIR}/data)

# Warnings stay on everywhere; turning them into errors is a choice (both presets and CI make it).
option(STILLSHOT_WARNINGS_AS_ERRORS "Treat compiler warnings in our own code as errors" OFF)

# The developer tools of run/dev/ (room editor, sandbox room, cheat keys, camera screenshots, `--dev-tools`): on in
# developer builds and CI, off in the release preset, so a player's build carries none of them.
option(STILLSHOT_DEV_TOOLS "Build the developer tools (room editor, sandbox, cheat keys) into the game" ON)

# -Wall -Wextra on our own code (third-party headers come in as SYSTEM); errors when STILLSHOT_WARNINGS_AS_ERRORS.
function(stillshot_target_options tgt)
  target_compile_options(${tgt} PRIVATE -Wall -Wextra)
  # GCC 12's -Wrestrict fires inside libstdc++'s own std::string concatenation once inlined at -O2 and above
  # (overlaps of 2^63 bytes that cannot happen), a false positive of that compiler alone: silenced there only.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${tgt} PRIVATE -Wno-restrict)
  endif()
  set_target_properties(${tgt} PROPERTIES COMPILE_WARNING_AS_ERROR ${STILLSHOT_WARNINGS_AS_ERRORS})
  target_compile_definitions(${tgt} PRIVATE STILLSHOT_SOURCE_DATA_DIR="${STILLSHOT_DATA_DIR}")
endfunction()

# The engine's libraries in the order they build on each other; game subsystems may use all of them.
set(STILLSHOT_ENGINE_TARGETS
    engine_core engine_math engine_platform engine_physics engine_navigation engine_render
    engine_animation engine_audio engine_ui engine_services engine_setup)

# The rows of cmake/Layering.txt: STILLSHOT_LAYER_<name>_FILES and STILLSHOT_LAYER_<name>_NEEDS for each subsystem.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/Layering.txt layering_lines REGEX "^[a-z]")
set(STILLSHOT_LAYERS)
foreach(line IN LISTS layering_lines)
  string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
  list(POP_FRONT fields layer pattern)
  list(APPEND STILLSHOT_LAYERS ${layer})
  set(STILLSHOT_LAYER_${layer}_FILES ${pattern})
  set(STILLSHOT_LAYER_${layer}_NEEDS ${fields})
endforeach()
unset(layering_lines)

# The .cpp files a layering pattern names: a folder ("combat/") with its subfolders, or a name pattern
# ("home/Reward*") in one folder.
function(stillshot_layer_sources pattern out)
  if(pattern MATCHES "/$")
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${pattern}*.cpp)
  else()
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${pattern}.cpp)
  endif()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# stillshot_add_subsystem(<name> [LIBS <more libraries>])
# The game subsystem <name> of cmake/Layering.txt as the library game_<name>: every .cpp its row names (less the
# files of a narrower row, such as home_reward in home/), linked to the engine and to exactly the subsystems the row
# allows. Call it in the subsystem's CMakeLists.txt; LIBS adds libraries of the subsystem's own.
function(stillshot_add_subsystem name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  if(NOT name IN_LIST STILLSHOT_LAYERS)
    message(FATAL_ERROR "stillshot_add_subsystem(${name}): no row '${name}' in cmake/Layering.txt")
  endif()
  set(pattern ${STILLSHOT_LAYER_${name}_FILES})
  stillshot_layer_sources(${pattern} sources)
  foreach(other IN LISTS STILLSHOT_LAYERS)
    set(other_pattern ${STILLSHOT_LAYER_${other}_FILES})
    string(LENGTH "${pattern}" own_length)
    string(LENGTH "${other_pattern}" other_length)
    string(FIND "${other_pattern}" "${pattern}" at)
    if(NOT other STREQUAL name AND at EQUAL 0 AND other_length GREATER own_length)
      stillshot_layer_sources(${other_pattern} narrower)
      if(narrower)
        list(REMOVE_ITEM sources ${narrower})
      endif()
    endif()
  endforeach()

  set(target game_${name})
  set(needs)
  foreach(need IN LISTS STILLSHOT_LAYER_${name}_NEEDS)
    # A subsystem without a folder in this tree is left out, so a lower one builds without the higher ones.
    list(APPEND needs $<TARGET_NAME_IF_EXISTS:game_${need}>)
  endforeach()
  set(engine)
  foreach(module IN LISTS STILLSHOT_ENGINE_TARGETS)
    list(APPEND engine $<TARGET_NAME_IF_EXISTS:${module}>)
  endforeach()
  if(sources)
    add_library(${target} STATIC ${sources})
    stillshot_target_options(${target})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${engine} ${needs} ${ARG_LIBS})
  else()
    # Headers only (or no files): still a target others can link.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${engine} ${needs} ${ARG_LIBS})
  endif()
endfunction()

# stillshot_add_test(name SOURCES a.cpp b.cpp LIBS lib1 lib2)
function(stillshot_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  stillshot_target_options(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} engine_sanitizer_defaults GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE STILLSHOT_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/test-output")
  target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/TestEnvironment.cpp)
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
