# Runs each SQL source into a new SQLite file; any error stops the build.
foreach(src IN LISTS SOURCES)
  execute_process(
    COMMAND "${SQLITE3}" -bail "${OUT}"
    INPUT_FILE "${src}"
    RESULT_VARIABLE rc
    ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR err)
    message(FATAL_ERROR "definitions: ${src}: ${err}")
  endif()
endforeach()
