# Configures and builds the fuzz targets with clang (cmake -P; run by the fuzz.build case).
# -DSOURCE=<tests/fuzz> -DBINARY=<build folder> -DGAME_BUILD=<the game's build> -DCC=<clang> -DCXX=<clang++>
if(NOT CXX OR NOT CC)
  message(FATAL_ERROR "clang was not found: the fuzz targets need clang-14 and libclang-rt-14-dev "
                      "(cmake/packages.txt; cmake/ensure-packages.sh installs them)")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} -DCMAKE_C_COMPILER=${CC} -DCMAKE_CXX_COMPILER=${CXX}
                        -DSTICK_GAME_BUILD_DIR=${GAME_BUILD}
                OUTPUT_QUIET RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "configuring the fuzz targets failed")
endif()
cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY} -j ${cores} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "building the fuzz targets failed")
endif()
