# Shared build settings and helpers for every library, test and benchmark.

if(STICK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -O1 -g1)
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

include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)

# stick_game_libraries_below(<folder> <out>): the libraries of the game folders on lower
# lines of STICK_LAYERS that have been made so far (lower folders are added first).
function(stick_game_libraries_below folder out)
  stick_layers_below(${folder} below)
  set(libs "")
  foreach(sub IN LISTS below)
    if(TARGET game_${sub})
      list(APPEND libs game_${sub})
    endif()
  endforeach()
  set(${out} ${libs} PARENT_SCOPE)
endfunction()

# stick_game_library(<folder> [DEPS libs...]): the library game_<folder> of every .cpp under
# that game folder, sub-folders included (those with their own CMakeLists.txt are libraries of
# their own). It links every game library below it in STICK_LAYERS and the engine rooms in
# DEPS; a folder with no sources yet makes no library.
function(stick_game_library folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  stick_layer_of(${folder} level)
  if(level LESS 0)
    message(FATAL_ERROR "${folder}/ is not in STICK_LAYERS (cmake/Layers.cmake)")
  endif()
  foreach(dep IN LISTS ARG_DEPS)
    if(dep MATCHES "^(game_|stick_app$)")
      message(FATAL_ERROR "game_${folder}: ${dep} comes from the layer order, not from DEPS")
    endif()
  endforeach()
  set(root ${PROJECT_SOURCE_DIR}/${folder})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${root}/*.cpp)
  file(GLOB_RECURSE own_lists ${root}/*/CMakeLists.txt)
  foreach(list_file IN LISTS own_lists)
    get_filename_component(own_dir ${list_file} DIRECTORY)
    set(kept "")
    foreach(src IN LISTS srcs)
      string(FIND "${src}" "${own_dir}/" at)
      if(NOT at EQUAL 0)
        list(APPEND kept ${src})
      endif()
    endforeach()
    set(srcs ${kept})
  endforeach()
  if(NOT srcs)
    return()
  endif()
  stick_game_libraries_below(${folder} lower)
  add_library(game_${folder} STATIC ${srcs})
  target_include_directories(game_${folder} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(game_${folder} PUBLIC ${lower} ${ARG_DEPS})
  stick_warnings(game_${folder})
endfunction()

# stick_test(<name> [DEPS libs...] [TIMEOUT s] [COST n]): one GoogleTest executable made of
# every .cpp in the calling folder. COST makes ctest start its tests before the cheap ones,
# so that the few long runs do not begin last and stretch the whole suite. cmake/TestEnvironment.cpp makes every test run headless with SDL's
# dummy drivers and a scratch folder (STICK_TEST_TMP) under the build tree.
function(stick_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT;COST" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${srcs} ${PROJECT_SOURCE_DIR}/cmake/TestEnvironment.cpp)
  target_compile_definitions(${name} PRIVATE STICK_TEST_TMP_DIR="${PROJECT_BINARY_DIR}/test-tmp")
  file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/test-tmp)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  stick_warnings(${name})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 600)
  endif()
  if(NOT ARG_COST)
    set(ARG_COST 0)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${ARG_TIMEOUT} COST ${ARG_COST})
endfunction()
