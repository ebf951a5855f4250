# Runs the include check on a fixture tree that holds one planted fault and passes only if
# the check refuses it and names the fault:
#   cmake -DFIXTURE=<tree> -DEXPECT=<text of the fault> -P ExpectRefused.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${CMAKE_COMMAND} -DSTICK_ROOT=${FIXTURE} -P ${CMAKE_CURRENT_LIST_DIR}/../../cmake/CheckLayers.cmake
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(result EQUAL 0)
  message(FATAL_ERROR "the check passed ${FIXTURE}, which holds: ${EXPECT}\n${out}${err}")
endif()
string(FIND "${err}" "${EXPECT}" at)
if(at LESS 0)
  message(FATAL_ERROR "the check refused ${FIXTURE} without naming: ${EXPECT}\n${err}")
endif()
