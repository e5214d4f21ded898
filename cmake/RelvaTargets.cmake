# Helpers that give every target of the project the same shape.

# relva_platform_library(<name> SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...] [SHARED])
# A Linux layer under platform/: a static library (shared where it keeps process-wide state)
# whose public header folder is its own source folder.
function(relva_platform_library name)
  cmake_parse_arguments(A "SHARED" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  if(A_SHARED)
    add_library(${name} SHARED ${A_SOURCES})
  else()
    add_library(${name} STATIC ${A_SOURCES})
  endif()
  target_include_directories(${name} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/include")
  target_link_libraries(${name} PUBLIC relva_export ${A_PUBLIC_LIBS} PRIVATE ${A_PRIVATE_LIBS})
endfunction()

# relva_internal_library(<name> SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# Code that several deliverables carry (helper modules): built once, linked into each carrier.
function(relva_internal_library name)
  cmake_parse_arguments(A "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/include")
  target_link_libraries(${name} PUBLIC relva_export ${A_PUBLIC_LIBS} PRIVATE ${A_PRIVATE_LIBS})
endfunction()

# relva_deliverable_library(<name> SOURCES ... [ALIASES further names] [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# One shared library of the program folder, with its further names as symbolic links beside it.
# Symbols are hidden; public classes carry RELVA_EXPORT.
function(relva_deliverable_library name)
  cmake_parse_arguments(A "" "" "SOURCES;ALIASES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} SHARED ${A_SOURCES})
  target_include_directories(${name} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/include")
  target_link_libraries(${name} PUBLIC relva_export ${A_PUBLIC_LIBS} PRIVATE ${A_PRIVATE_LIBS})
  target_compile_definitions(${name} PRIVATE RELVA_BUILDING_LIBRARY)
  foreach(alias IN LISTS A_ALIASES)
    add_custom_command(TARGET ${name} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E create_symlink "$<TARGET_FILE_NAME:${name}>"
              "$<TARGET_FILE_DIR:${name}>/lib${alias}.so"
      VERBATIM)
  endforeach()
endfunction()

# relva_test(<name> SOURCES ... LIBS ... [QT])
# One GoogleTest executable, run by CTest headless. A message box or dialog that no test scripted
# fails the test (tests/support/unscripted.cpp). QT: the tests drive windows, one QApplication is
# made for the whole executable, and tests/support/window_support.h offers focus, keys and
# screenshots.
function(relva_test name)
  cmake_parse_arguments(A "QT" "" "SOURCES;LIBS" ${ARGN})
  list(APPEND A_SOURCES "${CMAKE_SOURCE_DIR}/tests/support/unscripted.cpp")
  list(APPEND A_LIBS relva_forms)
  if(A_QT)
    list(APPEND A_SOURCES "${CMAKE_SOURCE_DIR}/tests/support/qt_environment.cpp"
                          "${CMAKE_SOURCE_DIR}/tests/support/window_support.cpp")
    list(APPEND A_LIBS Qt6::Widgets Qt6::Test)
  endif()
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests/support")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${RELVA_TEST_BIN_DIR}")
  target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    RELVA_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures"
    RELVA_INSTALL_DIR="${RELVA_INSTALL_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;RELVA_NO_PDF_PRINTER=0"
    TIMEOUT 600)
endfunction()

# relva_bench(<name> SOURCES ... LIBS ...): a benchmark. Run by hand for its figures; CTest runs
# it once at its small size (bench/support/bench_smoke.h: relva::bench::Smoke and Size), as the
# test <name>_smoke with the label "bench", so that a broken benchmark fails the tests.
#   ctest -L bench    only the benchmarks;    ctest -LE bench    everything else
function(relva_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench-bin")
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/bench/support")
  target_link_libraries(${name} PRIVATE ${A_LIBS})
  if(BUILD_TESTING)
    add_test(NAME ${name}_smoke
      COMMAND "${CMAKE_COMMAND}" "-DBENCH=$<TARGET_FILE:${name}>"
              "-DWORK=${CMAKE_BINARY_DIR}/bench-smoke/${name}"
              -P "${CMAKE_SOURCE_DIR}/cmake/RunBenchSmoke.cmake")
    set_tests_properties(${name}_smoke PROPERTIES LABELS bench TIMEOUT 120)
  endif()
endfunction()
