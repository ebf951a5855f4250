# The fuzz stage of the suite. fuzz.build configures and builds this folder with clang into
# the build tree (fuzz/); each fuzz.<target> case then runs one target for a fixed number of
# inputs from its seeds (RunFuzz.cmake). Seeds: corpus/<target>/ (committed), the built-in
# dataset texts (written by the fuzz project's configure step) and the packaged tables.
find_program(STICK_FUZZ_CXX NAMES clang++-14 clang++)
find_program(STICK_FUZZ_CC NAMES clang-14 clang)
set(fuzz_build ${PROJECT_BINARY_DIR}/fuzz)
set(fuzz_source ${CMAKE_CURRENT_SOURCE_DIR})

add_test(NAME fuzz.build
         COMMAND ${CMAKE_COMMAND} -DSOURCE=${fuzz_source} -DBINARY=${fuzz_build} -DGAME_BUILD=${PROJECT_BINARY_DIR}
                 -DCC=${STICK_FUZZ_CC} -DCXX=${STICK_FUZZ_CXX} -P ${fuzz_source}/BuildFuzz.cmake)
set_tests_properties(fuzz.build PROPERTIES FIXTURES_SETUP fuzz_targets TIMEOUT 1500)

set(dataset_seeds ${fuzz_build}/seeds/dataset)
set(json_dict ${fuzz_source}/json.dict)
# target | inputs | seed folders (comma-separated) | dictionary
set(fuzz_targets
  "dataset|10000|${dataset_seeds},${fuzz_source}/corpus/dataset|${json_dict}"
  "dataset_selection|400|${dataset_seeds},${fuzz_source}/corpus/dataset_selection|${json_dict}"
  "player_record|3000|${fuzz_source}/corpus/player_record|${json_dict}"
  "language|6000|${PROJECT_SOURCE_DIR}/assets/Languages,${fuzz_source}/corpus/language|"
  "notifications|5000|${fuzz_source}/corpus/notifications|${json_dict}"
  "remote_config|8000|${fuzz_source}/corpus/remote_config|${json_dict}")
foreach(entry IN LISTS fuzz_targets)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 name)
  list(GET parts 1 runs)
  list(GET parts 2 seeds)
  list(GET parts 3 dict)
  add_test(NAME fuzz.${name}
           COMMAND ${CMAKE_COMMAND} -DFUZZER=${fuzz_build}/${name}_fuzz -DRUNS=${runs} -DWORK=${fuzz_build}/runs/${name}
                   "-DSEEDS=${seeds}" "-DDICT=${dict}" -P ${fuzz_source}/RunFuzz.cmake)
  set_tests_properties(fuzz.${name} PROPERTIES FIXTURES_REQUIRED fuzz_targets TIMEOUT 300)
endforeach()
