# Runs one fuzz target for a fixed number of inputs from its seeds (cmake -P; run by the
# fuzz.<target> cases). The seed folders are only read: new inputs go to a working corpus
# under WORK, emptied first, so every run starts from the same seeds with the same -seed and
# does the same work: without address randomisation (libFuzzer files comparisons by code
# address), and without -reload, which rereads the corpus on a timer. -max_total_time is only
# a cap for a machine far slower than usual.
# -DFUZZER=<executable> -DRUNS=<inputs> -DWORK=<folder> -DSEEDS=<folder,folder...> [-DDICT=<file>] [-DCAP=<seconds>]
if(NOT CAP)
  set(CAP 240)
endif()
string(REPLACE "," ";" seeds "${SEEDS}")
set(dict "")
if(DICT)
  set(dict -dict=${DICT})
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus ${WORK}/artifacts ${WORK}/tmp)
# Where the sandbox forbids turning randomisation off, the run still checks every input.
set(fixed_addresses "")
find_program(setarch setarch)
if(setarch)
  execute_process(COMMAND ${setarch} -R true RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
  if(rc EQUAL 0)
    set(fixed_addresses ${setarch} -R)
  endif()
endif()
if(NOT fixed_addresses)
  message(WARNING "address randomisation stays on: the inputs tried may differ from run to run")
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env STICK_FUZZ_TMP=${WORK}/tmp ${fixed_addresses}
          ${FUZZER} -runs=${RUNS} -seed=1 -reload=0 -max_total_time=${CAP} -timeout=20 -rss_limit_mb=2560
          -artifact_prefix=${WORK}/artifacts/ -print_final_stats=1 ${dict} ${WORK}/corpus ${seeds}
  RESULT_VARIABLE rc ERROR_VARIABLE log OUTPUT_VARIABLE out)
file(WRITE ${WORK}/fuzz.log "${out}${log}")
string(REGEX MATCH "Done [0-9]+ runs in [0-9]+ second" done "${log}")
if(NOT rc EQUAL 0)
  file(GLOB found ${WORK}/artifacts/*)
  string(LENGTH "${log}" length)
  math(EXPR from "${length} - 6000")
  if(from LESS 0)
    set(from 0)
  endif()
  string(SUBSTRING "${log}" ${from} -1 tail)
  message(FATAL_ERROR "${tail}\nThe fuzz target failed; the input is kept in: ${found}\n"
                      "Run it again alone: ${FUZZER} <that file>")
endif()
string(REGEX REPLACE "Done ([0-9]+) runs.*" "\\1" ran "${done}")
if(NOT done OR ran LESS RUNS)
  message(FATAL_ERROR "the fuzz target stopped at its time cap of ${CAP} s before ${RUNS} runs; see ${WORK}/fuzz.log")
endif()
message(STATUS "${done}s")
