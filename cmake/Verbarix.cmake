# Helpers shared by every subsystem's CMakeLists.

set(VX_WARNINGS -Wall -Wextra -Wno-unused-parameter)
# The Python interpreter that sees Debian's packages (pandas, dbfread, sklearn...).
set(VX_PYTHON /usr/bin/python3 CACHE FILEPATH "Python with Debian's checker packages")
set(VX_FIXTURES ${CMAKE_SOURCE_DIR}/tests/fixtures)

# vx_subsystem_library(<name> [LINK libs...])
# One static library per subsystem, made of every .cpp below src/<name>/ (forms included).
# Sources are globbed so that parts of a subsystem can be added side by side.
function(vx_subsystem_library name)
    cmake_parse_arguments(ARG "" "" "LINK;EXCLUDE" ${ARGN})
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.ui
        ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
    foreach(ex IN LISTS ARG_EXCLUDE)
        list(FILTER srcs EXCLUDE REGEX "${ex}")
    endforeach()
    add_library(vx_${name} STATIC ${srcs})
    # The moc step must run again when files are added to the glob; with Ninja it otherwise only
    # watches the files it saw last time, so a changed list removes its time stamp.
    set(list_file ${CMAKE_CURRENT_BINARY_DIR}/vx_${name}_sources.txt)
    string(REPLACE ";" "\n" srcs_text "${srcs}")
    if(EXISTS ${list_file})
        file(READ ${list_file} old_text)
    else()
        set(old_text "")
    endif()
    if(NOT old_text STREQUAL srcs_text)
        file(WRITE ${list_file} "${srcs_text}")
        file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/vx_${name}_autogen/timestamp)
    endif()
    target_include_directories(vx_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_compile_options(vx_${name} PRIVATE ${VX_WARNINGS})
    target_link_libraries(vx_${name} PUBLIC ${ARG_LINK})
    target_precompile_headers(vx_${name} PRIVATE <QtCore> <QtGui> <vector> <string> <memory>)
endfunction()

# vx_tests(<subsystem> LINK libs...)
# Every tests/<subsystem>/**/*Test.cpp becomes its own GoogleTest program, labelled with
# the subsystem so that `ctest -L <subsystem>` runs that subsystem's tests.
function(vx_tests subsystem)
    cmake_parse_arguments(ARG "" "" "LINK" ${ARGN})
    file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*Test.cpp)
    foreach(src IN LISTS tests)
        get_filename_component(stem ${src} NAME_WE)
        set(target test_${subsystem}_${stem})
        add_executable(${target} ${src})
        # Failures print QString and QStringList as text (tests/support/QtPrinters.h).
        target_compile_options(${target} PRIVATE ${VX_WARNINGS} -include ${CMAKE_SOURCE_DIR}/tests/support/QtPrinters.h)
        # No paths of this checkout on the command line: the test programs then compile alike in every
        # checkout and the compiler cache serves them all (vxtest::sourcePath, binaryPath, fixture).
        target_compile_definitions(${target} PRIVATE VX_PYTHON="${VX_PYTHON}")
        target_link_libraries(${target} PRIVATE ${ARG_LINK} vx_testsupport GTest::gtest GTest::gmock)
        # Parameterised cases are named by their index: printed values may hold addresses that
        # differ from run to run.
        gtest_discover_tests(${target} NO_PRETTY_VALUES
            PROPERTIES LABELS ${subsystem} ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
            DISCOVERY_TIMEOUT 60)
    endforeach()
endfunction()

# vx_benchmarks(LINK libs...): every bench/*.cpp becomes a Google Benchmark program.
function(vx_benchmark name src)
    cmake_parse_arguments(ARG "" "" "LINK" ${ARGN})
    add_executable(bench_${name} ${src})
    target_link_libraries(bench_${name} PRIVATE ${ARG_LINK} benchmark::benchmark)
    target_compile_definitions(bench_${name} PRIVATE VX_FIXTURES="${VX_FIXTURES}" VX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endfunction()

# vx_fuzzer(<name> <src> LINK libs...): a libFuzzer target, built only with VX_FUZZ.
function(vx_fuzzer name src)
    cmake_parse_arguments(ARG "" "" "LINK" ${ARGN})
    add_executable(fuzz_${name} ${src})
    target_link_libraries(fuzz_${name} PRIVATE ${ARG_LINK})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzzers fuzz_${name})
endfunction()

if(VX_FUZZ AND NOT TARGET fuzzers)
    add_custom_target(fuzzers)
endif()
