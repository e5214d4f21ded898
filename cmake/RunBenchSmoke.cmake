# Runs one benchmark once at its small size in a folder of its own, so that parallel runs and
# other checkouts never meet in $TMPDIR, $HOME or the Windows folder. A non-zero exit fails.
#   cmake -DBENCH=<executable> -DWORK=<folder> -P RunBenchSmoke.cmake
if(NOT BENCH OR NOT WORK)
  message(FATAL_ERROR "RunBenchSmoke.cmake needs -DBENCH=<executable> -DWORK=<folder>")
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/tmp" "${WORK}/home" "${WORK}/windows" "${WORK}/print" "${WORK}/config")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env
    RELVA_BENCH_SMOKE=1
    "TMPDIR=${WORK}/tmp" "HOME=${WORK}/home" "WINDIR=${WORK}/windows"
    "RELVA_PRINT_DIR=${WORK}/print" "XDG_CONFIG_HOME=${WORK}/config"
    QT_QPA_PLATFORM=offscreen
    "${BENCH}"
  WORKING_DIRECTORY "${WORK}"
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${BENCH} failed at its small size (exit ${rc}); its folder is kept: ${WORK}")
endif()
file(REMOVE_RECURSE "${WORK}")
