# quelvara_library(NAME DIR DEPS...): one static library of every .cpp file in DIR.
# Sources are globbed so that adding a file to a subsystem needs no edit here.
function(quelvara_library name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# quelvara_library_sources(NAME DIR...): adds every .cpp file of the sub-folders DIR... of a
# subsystem to its library NAME, for a subsystem that groups its files in folders.
function(quelvara_library_sources name)
  foreach(dir ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    target_sources(${name} PRIVATE ${sources})
  endforeach()
endfunction()

# quelvara_test(NAME DIRS dir... DEPS lib... [TIMEOUT seconds]): one GoogleTest executable of
# every .cpp file in the DIRS (relative to the calling CMakeLists.txt), registered with CTest
# case by case, each case within TIMEOUT (default 300 seconds).
function(quelvara_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "DIRS;DEPS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  set(sources)
  foreach(dir ${ARG_DIRS})
    file(GLOB dir_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${dir_sources})
  endforeach()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest_main GTest::gmock)
  # GoogleTest's headers, the largest part of every test file, are parsed once a program.
  target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
  target_compile_definitions(${name} PRIVATE
    QUELVARA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    QUELVARA_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${ARG_TIMEOUT})
endfunction()

# quelvara_fuzzer(NAME SOURCE DEPS...): a libFuzzer target, built only with QUELVARA_FUZZ.
function(quelvara_fuzzer name source)
  if(QUELVARA_FUZZ)
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE ${ARGN})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  endif()
endfunction()
