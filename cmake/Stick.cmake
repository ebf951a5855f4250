# Shared build settings and helpers for every library, test and benchmark.

if(STICK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -O1)
  add_link_options(-fsanitize=address,undefined)
endif()

set(STICK_ASSETS_SOURCE_DIR ${PROJECT_SOURCE_DIR}/assets)
set(STICK_ASSETS_BUILD_DIR ${PROJECT_BINARY_DIR}/generated-assets)

function(stick_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# stick_library(<name> [DEPS libs...]): a static library made of every .cpp in the
# calling folder, with the repository root on the include path.
function(stick_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  stick_warnings(${name})
endfunction()

# stick_test(<name> [DEPS libs...]): one GoogleTest executable made of every .cpp in
# the calling folder. cmake/TestEnvironment.cpp makes every test run headless with SDL's
# dummy drivers and a scratch folder (STICK_TEST_TMP) under the build tree.
function(stick_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${srcs} ${PROJECT_SOURCE_DIR}/cmake/TestEnvironment.cpp)
  target_compile_definitions(${name} PRIVATE STICK_TEST_TMP_DIR="${PROJECT_BINARY_DIR}/test-tmp")
  file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/test-tmp)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  stick_warnings(${name})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 600)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${ARG_TIMEOUT})
endfunction()
