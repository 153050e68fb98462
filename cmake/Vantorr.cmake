# Helpers shared by every folder's CMakeLists.txt.

# Warnings are errors in our own code only; third-party headers come in as SYSTEM.
function(vantorr_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  if(VANTORR_FUZZ)
    # clang warns of things g++ does not; the dev build (g++) holds the line,
    # the fuzz build only shows them.
    target_compile_options(${target} PRIVATE -Wno-error)
  endif()
endfunction()

# vantorr_library(<name> SOURCES ... [PUBLIC_DEPS ...] [PRIVATE_DEPS ...])
# A static library whose headers are included by path from the repository root
# folder that holds them (for engine libraries: "Core/String.h").
function(vantorr_library name)
  cmake_parse_arguments(ARG "" "INCLUDE_ROOT" "SOURCES;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  if(NOT ARG_INCLUDE_ROOT)
    set(ARG_INCLUDE_ROOT "${CMAKE_CURRENT_SOURCE_DIR}/..")
  endif()
  target_include_directories(${name} PUBLIC "${ARG_INCLUDE_ROOT}")
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  vantorr_warnings(${name})
endfunction()

# vantorr_test(<name> LABEL <label> [SERIAL] [TIMEOUT <seconds>] SOURCES ... DEPS ...)
# One GoogleTest program; every test in it is registered with CTest under the label.
# SERIAL runs its tests alone: for whole-program runs whose time limits a fully
# loaded machine would otherwise eat.
function(vantorr_test name)
  cmake_parse_arguments(ARG "SERIAL" "LABEL;TIMEOUT" "SOURCES;DEPS" ${ARGN})
  set(serial FALSE)
  if(ARG_SERIAL)
    set(serial TRUE)
  endif()
  # TIMEOUT (seconds) replaces the test preset's limit for tests that are long by nature.
  set(timeout "")
  if(ARG_TIMEOUT)
    set(timeout TIMEOUT ${ARG_TIMEOUT})
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  vantorr_warnings(${name})
  if(VANTORR_SANITIZE)
    # Runs each test through scripts/run-test: the leak tracer's crash at exit
    # after every test has passed gets one counted re-run, nothing else does.
    # The system's interpreter where there is one: a version manager's shim
    # would cost a shell per test.
    find_program(VANTORR_TEST_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
    if(NOT VANTORR_TEST_PYTHON)
      find_package(Python3 REQUIRED COMPONENTS Interpreter)
      set(VANTORR_TEST_PYTHON "${Python3_EXECUTABLE}" CACHE FILEPATH "" FORCE)
    endif()
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
      "${VANTORR_TEST_PYTHON};${PROJECT_SOURCE_DIR}/scripts/run-test")
  endif()
  gtest_discover_tests(${name}
    PROPERTIES LABELS "${ARG_LABEL}" RUN_SERIAL ${serial} ${timeout}
    DISCOVERY_TIMEOUT 60)
endfunction()

# vantorr_benchmark(<name> SOURCES ... DEPS ...)
function(vantorr_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  vantorr_warnings(${name})
endfunction()

# The fuzz build (preset "fuzz", clang only): libFuzzer's coverage and the
# sanitizers in every library; the harness programs in tests/fuzz link the
# fuzzer's main. Tests and benchmarks are left out of it.
option(VANTORR_FUZZ "Build the libFuzzer harnesses of tests/fuzz (clang)" OFF)
if(VANTORR_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VANTORR_FUZZ needs clang (use the fuzz preset)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
