# Helpers shared by every subsystem's CMakeLists.

# A brace list that names only the first members of an aggregate leaves the rest at their defaults on
# purpose (a column without value labels, a test case's later fields), so that warning is off.
set(VX_WARNINGS -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)
# A file compiled in a batch is included by the batch's source, so GCC takes its anonymous namespace for
# one in a header and warns about every class that uses it (the tests' fixtures above all); compiled
# alone, none of those warnings arise.
if(VX_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    list(APPEND VX_WARNINGS -Wno-subobject-linkage)
endif()
# The Python interpreter that sees Debian's packages (pandas, dbfread, sklearn...).
set(VX_PYTHON /usr/bin/python3 CACHE FILEPATH "Python with Debian's checker packages")
set(VX_FIXTURES ${CMAKE_SOURCE_DIR}/tests/fixtures)

# vx_subsystem_library(<name> [LINK libs...] [UI_LINK libs...] [EXCLUDE regex...])
# Two static libraries per subsystem, made of every source below src/<name>/: vx_<name>, the computing
# code, which links no widget library, and vx_<name>_ui, its forms: the files in a "ui" folder (at any
# depth below src/<name>/), over vx_<name>, the UI_LINK libraries and Qt Widgets. A subsystem without
# forms has no vx_<name>_ui. EXCLUDE leaves out files that belong to a
# program or library of their own. Sources are globbed so that parts of a subsystem can be added side by
# side. The build checks both libraries' files against the folder rule (cmake/CheckFormFolders.cmake).
function(vx_subsystem_library name)
    cmake_parse_arguments(ARG "" "" "LINK;EXCLUDE;UI_LINK" ${ARGN})
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    foreach(ex IN LISTS ARG_EXCLUDE)
        list(FILTER srcs EXCLUDE REGEX "${ex}")
    endforeach()
    set(ui_srcs)
    foreach(src IN LISTS srcs)
        file(RELATIVE_PATH rel ${CMAKE_CURRENT_SOURCE_DIR} ${src})
        if(rel MATCHES "(^|/)ui/")
            list(APPEND ui_srcs ${src})
        endif()
    endforeach()
    if(ui_srcs)
        list(REMOVE_ITEM srcs ${ui_srcs})
    endif()
    _vx_static_library(vx_${name} "${srcs}" "${ARG_LINK}")
    vx_check_form_folders(vx_${name} ${srcs})
    if(ui_srcs)
        _vx_static_library(vx_${name}_ui "${ui_srcs}" "vx_${name};${ARG_UI_LINK};Qt6::Widgets")
        # The forms compile at -O1 (the fuzz build compiles everything so): their time goes to Qt's own
        # optimised code and to the computing libraries, and a batch of forms took a third less processor
        # time than at -O2 (24 s, 36 s).
        if(NOT VX_FUZZ)
            target_compile_options(vx_${name}_ui PRIVATE -O1)
        endif()
        vx_check_form_folders(vx_${name}_ui ${ui_srcs})
    endif()
endfunction()

# Writes <text> into <file> unless it holds it already (a rewrite would make its users build again);
# with a third argument, sets that variable to whether the file was written.
function(_vx_write_if_changed file text)
    set(old "")
    if(EXISTS ${file})
        file(READ ${file} old)
    endif()
    set(written FALSE)
    if(NOT old STREQUAL text)
        file(WRITE ${file} "${text}")
        set(written TRUE)
    endif()
    if(ARGC GREATER 2)
        set(${ARGV2} ${written} PARENT_SCOPE)
    endif()
endfunction()

# vx_check_form_folders(<target> <sources...>): before <target> compiles, the build checks that its
# files in "ui" folders are forms and its other files are not (cmake/CheckFormFolders.cmake); a changed
# source checks its library again.
function(vx_check_form_folders target)
    # The default build checks them; the fuzz build compiles only a part of each library.
    if(VX_FUZZ)
        return()
    endif()
    set(VX_WIDGET_HEADERS ${CMAKE_BINARY_DIR}/widget-headers.txt)
    get_property(listed GLOBAL PROPERTY VX_WIDGET_HEADERS_LISTED)
    if(NOT listed)
        set_property(GLOBAL PROPERTY VX_WIDGET_HEADERS_LISTED TRUE)
        # The names of the widget modules' headers, as the sources include them ("QDialog", "qdialog.h").
        set(names)
        foreach(module IN ITEMS Widgets Charts PrintSupport SvgWidgets OpenGLWidgets)
            if(TARGET Qt6::${module})
                get_target_property(dirs Qt6::${module} INTERFACE_INCLUDE_DIRECTORIES)
                foreach(dir IN LISTS dirs)
                    if(dir MATCHES "/Qt${module}$")
                        file(GLOB headers RELATIVE ${dir} ${dir}/*)
                        list(APPEND names ${headers})
                    endif()
                endforeach()
            endif()
        endforeach()
        list(FILTER names EXCLUDE REGEX "^Qt")
        string(REPLACE ";" "\n" names_text "${names}")
        _vx_write_if_changed(${VX_WIDGET_HEADERS} "${names_text}\n")
    endif()
    set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_form_folders.txt)
    string(REPLACE ";" "\n" text "${ARGN}")
    _vx_write_if_changed(${list_file} "${text}\n")
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_form_folders.stamp)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DFILES=${list_file} -DWIDGETS=${VX_WIDGET_HEADERS}
            -DBASE=${CMAKE_CURRENT_SOURCE_DIR} -DSTAMP=${stamp} -P ${CMAKE_SOURCE_DIR}/cmake/CheckFormFolders.cmake
        DEPENDS ${ARGN} ${list_file} ${CMAKE_SOURCE_DIR}/cmake/CheckFormFolders.cmake
        COMMENT "Checking the form folders of ${target}"
        VERBATIM)
    add_custom_target(${target}_form_folders DEPENDS ${stamp})
    add_dependencies(${target} ${target}_form_folders)
endfunction()

function(_vx_static_library target srcs links)
    add_library(${target} STATIC ${srcs})
    # The moc step must run again when files are added to the glob; with Ninja it otherwise only
    # watches the files it saw last time, so a changed list removes its time stamp.
    set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
    string(REPLACE ";" "\n" srcs_text "${srcs}")
    _vx_write_if_changed(${list_file} "${srcs_text}" written)
    if(written)
        file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
    endif()
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_compile_options(${target} PRIVATE ${VX_WARNINGS})
    target_link_libraries(${target} PUBLIC ${links})
    vx_fuzz_sources(${target})
endfunction()

# vx_fuzz_sources(<library>): in the fuzz build, the library compiles only the sources whose objects the
# fuzz programs take from it at link time, as listed in fuzz/sources/<library>.txt (the compile of the
# whole libraries under the sanitizers was most of the fuzz build). scripts/fuzz_sources.py writes the
# lists from a build of its own (VX_FUZZ_MAP), where each source and each meta-object is an object of its
# own; a library without a list compiles whole. The meta-objects are made one per header (moc), so that
# only those of the listed headers are compiled, in the library's batches.
function(vx_fuzz_sources target)
    if(NOT VX_FUZZ)
        return()
    endif()
    get_target_property(srcs ${target} SOURCES)
    get_target_property(dir ${target} SOURCE_DIR)
    set(kept)
    set(headers)
    set(rel_kept)
    set(list_file ${CMAKE_SOURCE_DIR}/fuzz/sources/${target}.txt)
    set(listed)
    set(trim OFF)
    if(NOT VX_FUZZ_MAP AND EXISTS ${list_file})
        set(trim ON)
        file(STRINGS ${list_file} listed REGEX "^[^#]")
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list_file})
    endif()
    foreach(src IN LISTS srcs)
        get_filename_component(src ${src} ABSOLUTE BASE_DIR ${dir})
        file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${src})
        if(trim AND NOT rel IN_LIST listed)
            continue()
        endif()
        if(src MATCHES "\\.h$")
            file(STRINGS ${src} meta REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE")
            if(meta)
                list(APPEND headers ${src})
                list(APPEND rel_kept ${rel})
            endif()
        else()
            list(APPEND kept ${src})
            list(APPEND rel_kept ${rel})
        endif()
    endforeach()
    foreach(rel IN LISTS listed)
        if(NOT rel IN_LIST rel_kept)
            message(WARNING "${list_file} names ${rel}, which ${target} does not have: run scripts/fuzz_sources.py")
        endif()
    endforeach()
    set_target_properties(${target} PROPERTIES AUTOMOC OFF)
    if(headers)
        qt6_wrap_cpp(mocs ${headers} TARGET ${target})
        list(APPEND kept ${mocs})
    endif()
    if(NOT kept)
        # Nothing of the library is linked: an empty object keeps it a library.
        set(empty ${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp)
        _vx_write_if_changed(${empty} "// Nothing of ${target} is linked into the fuzz programs.\n")
        set(kept ${empty})
    endif()
    set_property(TARGET ${target} PROPERTY SOURCES ${kept})
    get_target_property(hidden ${target} CXX_VISIBILITY_PRESET)
    if(VX_FUZZ_MAP AND NOT hidden)
        # The map's compiles are unoptimised, so parsing the headers is most of each: the libraries that use
        # Qt share the fuzz targets' precompiled header (a data source took 2.2 s instead of 5.3 s). Their
        # defines of the Qt modules differ from the header's, which changes nothing in what they call.
        if(NOT TARGET vx_fuzz_map_precompiled)
            add_library(vx_fuzz_map_precompiled OBJECT ${CMAKE_SOURCE_DIR}/fuzz/FuzzPrecompiled.cpp)
            set_target_properties(vx_fuzz_map_precompiled PROPERTIES AUTOMOC OFF)
            target_link_libraries(vx_fuzz_map_precompiled PRIVATE Qt6::Core Qt6::Gui)
            target_precompile_headers(vx_fuzz_map_precompiled PRIVATE ${CMAKE_SOURCE_DIR}/fuzz/FuzzPrecompiled.h)
        endif()
        target_precompile_headers(${target} REUSE_FROM vx_fuzz_map_precompiled)
        target_compile_options(${target} PRIVATE -Xclang -fno-validate-pch)
    endif()
    if(VX_FUZZ_MAP)
        # What the map's script reads back: each source of the library, and the header of each meta-object.
        string(REPLACE ";" "\n" text "${rel_kept}")
        _vx_write_if_changed(${CMAKE_BINARY_DIR}/fuzz-map/${target}.sources "${text}\n")
    endif()
endfunction()

# vx_check_core_links(<check file> <widget-free targets...> NO_QT <Qt-free targets...>)
# Writes, for each target, every library it links directly or through other targets' link interfaces,
# and adds the test "build_core_links" that fails when a computing library reaches a widget library or
# the text engine reaches Qt at all.
function(vx_check_core_links out)
    cmake_parse_arguments(ARG "" "" "CORE;NO_QT" ${ARGN})
    set(text "")
    foreach(kind IN ITEMS CORE NO_QT)
        foreach(t IN LISTS ARG_${kind})
            if(NOT TARGET ${t})
                continue()
            endif()
            set(seen)
            set(queue ${t})
            while(queue)
                list(POP_FRONT queue cur)
                get_target_property(cur_type ${cur} TYPE)
                set(deps)
                get_target_property(iface ${cur} INTERFACE_LINK_LIBRARIES)
                if(iface)
                    list(APPEND deps ${iface})
                endif()
                get_target_property(imported ${cur} IMPORTED)
                if(NOT imported AND NOT cur_type STREQUAL "INTERFACE_LIBRARY")
                    get_target_property(direct ${cur} LINK_LIBRARIES)
                    if(direct)
                        list(APPEND deps ${direct})
                    endif()
                endif()
                foreach(d IN LISTS deps)
                    # $<LINK_ONLY:x> still links x; other expressions name configurations or platforms.
                    string(REGEX REPLACE "^\\$<LINK_ONLY:([^>]+)>$" "\\1" d "${d}")
                    if(d MATCHES "^\\$<" OR d IN_LIST seen)
                        continue()
                    endif()
                    list(APPEND seen ${d})
                    if(TARGET ${d})
                        list(APPEND queue ${d})
                    endif()
                endforeach()
            endwhile()
            list(SORT seen)
            string(REPLACE ";" " " seen_text "${seen}")
            string(APPEND text "${kind} ${t}: ${seen_text}\n")
        endforeach()
    endforeach()
    file(WRITE ${out} "${text}")
    add_test(NAME build_core_links COMMAND ${CMAKE_COMMAND} -DCHECK_FILE=${out}
        -P ${CMAKE_SOURCE_DIR}/cmake/CheckCoreLinks.cmake)
    set_tests_properties(build_core_links PROPERTIES LABELS build)
endfunction()

# vx_tests(<subsystem> LINK libs... [SEPARATE files...]...)
# Every tests/<subsystem>/**/*Test.cpp goes into one GoogleTest program, test_<subsystem>: one link a
# subsystem instead of one a file. ctest still lists each test by name, labelled with the subsystem, so
# that `ctest -L <subsystem>` runs that subsystem's tests; each test runs in a process of its own.
# Each SEPARATE list names test files whose file-local names clash with other test files': they compile
# as a batch of their own, apart from the others (so the files of one list must not clash among
# themselves; a file that clashes with one of its list goes into another SEPARATE list). The compile
# definitions of a file in a SEPARATE list, set before vx_tests, go to its batch: a file with
# definitions of its own would otherwise compile alone.
function(vx_tests subsystem)
    set(ARG_LINK)
    set(apart_lists 0)
    set(apart_files)
    set(mode)
    foreach(arg IN LISTS ARGN)
        if(arg STREQUAL "LINK")
            set(mode LINK)
        elseif(arg STREQUAL "SEPARATE")
            set(mode SEPARATE)
            math(EXPR apart_lists "${apart_lists} + 1")
            set(apart_${apart_lists})
        elseif(mode STREQUAL "LINK")
            list(APPEND ARG_LINK ${arg})
        elseif(mode STREQUAL "SEPARATE")
            list(APPEND apart_${apart_lists} ${CMAKE_CURRENT_SOURCE_DIR}/${arg})
            list(APPEND apart_files ${CMAKE_CURRENT_SOURCE_DIR}/${arg})
        else()
            message(FATAL_ERROR "vx_tests(${subsystem}): unexpected argument ${arg}")
        endif()
    endforeach()
    file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*Test.cpp)
    # The batches: the other files in batches of up to 32, in the order of their paths, and each SEPARATE
    # list as one. A file alone in its batch pays for reading Qt's and gtest's headers alone: eight test
    # files of the import tests that compiled one by one took 101-108 s of processor time with the batch
    # of the other eleven, all nineteen as one batch 35-42 s.
    set(in_batch 0)
    set(batch 0)
    foreach(f IN LISTS tests)
        if(f IN_LIST apart_files)
            continue()
        endif()
        if(in_batch EQUAL 32)
            math(EXPR batch "${batch} + 1")
            set(in_batch 0)
        endif()
        set_source_files_properties(${f} PROPERTIES UNITY_GROUP batch${batch})
        math(EXPR in_batch "${in_batch} + 1")
    endforeach()
    if(apart_lists GREATER 0)
        foreach(n RANGE 1 ${apart_lists})
            set_source_files_properties(${apart_${n}} PROPERTIES UNITY_GROUP apart${n})
            set(definitions)
            foreach(f IN LISTS apart_${n})
                get_source_file_property(own ${f} COMPILE_DEFINITIONS)
                # Without batches (VX_UNITY off) each file keeps its own.
                if(own AND VX_UNITY)
                    list(APPEND definitions ${own})
                    set_property(SOURCE ${f} PROPERTY COMPILE_DEFINITIONS)
                endif()
            endforeach()
            if(definitions)
                list(REMOVE_DUPLICATES definitions)
                set_source_files_properties(
                    ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/test_${subsystem}.dir/Unity/unity_apart${n}_cxx.cxx
                    PROPERTIES COMPILE_DEFINITIONS "${definitions}")
            endif()
        endforeach()
    endif()
    set(target test_${subsystem})
    add_executable(${target} ${tests})
    # Test files compile in the batches above, and without optimisation: what they test is compiled
    # optimised in the libraries, and most of a test file's compile time is spent optimising gtest's
    # and Qt's inline code. Unoptimised, parsing and instantiating gtest's and Qt's headers is most of
    # a batch: two batches of eight test files took 35 s of processor time, the same sixteen files as
    # one batch 21 s.
    set_target_properties(${target} PROPERTIES UNITY_BUILD ${VX_UNITY} UNITY_BUILD_MODE GROUP)
    target_compile_options(${target} PRIVATE -O0)
    # Failures print QString and QStringList as text (tests/support/QtPrinters.h).
    # gtest's assertions are an if with an else inside, so one under an if without braces draws GCC's
    # warning about an ambiguous else, though it means what it reads.
    target_compile_options(${target} PRIVATE ${VX_WARNINGS} $<$<CXX_COMPILER_ID:GNU>:-Wno-dangling-else>
        -include ${CMAKE_SOURCE_DIR}/tests/support/QtPrinters.h)
    # No paths of this checkout on the command line: the test programs then compile alike in every
    # checkout and the compiler cache serves them all (vxtest::sourcePath, binaryPath, fixture).
    target_compile_definitions(${target} PRIVATE VX_PYTHON="${VX_PYTHON}")
    # The Qt libraries first and in one order, whatever the subsystem links: the test programs then
    # compile with the same include folders in every checkout and branch (compiler cache).
    target_link_libraries(${target} PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Charts Qt6::Svg Qt6::PrintSupport
        Qt6::Network Qt6::Concurrent ${ARG_LINK} vx_testsupport GTest::gtest GTest::gmock)
    # ctest starts each test through the launcher (tests/support/TestLaunch.c); the path, not the
    # target, since the discovery writes it into the test list.
    set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/tests/vx_test_launch)
    add_dependencies(${target} vx_test_launch)
    # Parameterised cases are named by their index: printed values may hold addresses that
    # differ from run to run.
    gtest_discover_tests(${target} NO_PRETTY_VALUES
        PROPERTIES LABELS ${subsystem} ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
        DISCOVERY_TIMEOUT 120)
endfunction()

# vx_benchmarks(LINK libs...): every bench/*.cpp becomes a Google Benchmark program.
function(vx_benchmark name src)
    cmake_parse_arguments(ARG "" "" "LINK" ${ARGN})
    add_executable(bench_${name} ${src})
    target_link_libraries(bench_${name} PRIVATE ${ARG_LINK} benchmark::benchmark)
    target_compile_definitions(bench_${name} PRIVATE VX_FIXTURES="${VX_FIXTURES}" VX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endfunction()

# vx_fuzzer(<name> <src> LINK libs...): a libFuzzer target, built only with VX_FUZZ.
# The target fuzz_<name> is the object library of its source (its callers may add sources, include
# folders and properties to it). The targets are linked into one program a subsystem (vxfuzz_<subsystem>,
# named after the first of our libraries the target links; the target's own name when it links none),
# and fuzz/fuzz_<name> is a link to that program, which runs the target named by the name it was started
# as (fuzz/FuzzDispatch.cpp): under the sanitizers each link took seconds of processor time, so one link a
# subsystem instead of one a target. fuzz/CMakeLists.txt makes the programs (vx_fuzz_programs) once
# every target is declared.
function(vx_fuzzer name src)
    cmake_parse_arguments(ARG "" "" "LINK" ${ARGN})
    add_library(fuzz_${name} OBJECT ${src})
    target_link_libraries(fuzz_${name} PUBLIC ${ARG_LINK})
    # The entry points get names of their own, so that the targets of a subsystem link into one program.
    target_compile_definitions(fuzz_${name} PRIVATE LLVMFuzzerTestOneInput=vxFuzzOne_${name}
        LLVMFuzzerInitialize=vxFuzzInit_${name})
    set(group ${name})
    foreach(lib IN LISTS ARG_LINK)
        if(lib MATCHES "^vx_([a-z]+)")
            set(group ${CMAKE_MATCH_1})
            break()
        endif()
    endforeach()
    set_property(GLOBAL APPEND PROPERTY VX_FUZZ_GROUPS ${group})
    set_property(GLOBAL APPEND PROPERTY VX_FUZZ_GROUP_${group} ${name})
    # The targets that read through Qt share one precompiled header of Qt's and the standard headers
    # (fuzz/FuzzPrecompiled.h): parsing those headers was most of each target's compile (a reader's
    # target took 3.5-6.5 s of processor time, 1-3 s with it). A target of its own makes it, since its
    # command line must not rename the entry points (a macro defined otherwise in the header than on the
    # command line fails the compile). The text engine's targets use no Qt.
    set(qt OFF)
    foreach(lib IN LISTS ARG_LINK)
        if(lib MATCHES "^(vx_|Qt6::)" AND NOT lib STREQUAL vx_textengine)
            set(qt ON)
        endif()
    endforeach()
    if(qt)
        if(NOT TARGET fuzz_precompiled)
            add_library(fuzz_precompiled OBJECT ${CMAKE_SOURCE_DIR}/fuzz/FuzzPrecompiled.cpp)
            target_link_libraries(fuzz_precompiled PRIVATE ${ARG_LINK})
            target_precompile_headers(fuzz_precompiled PRIVATE ${CMAKE_SOURCE_DIR}/fuzz/FuzzPrecompiled.h)
        endif()
        target_precompile_headers(fuzz_${name} REUSE_FROM fuzz_precompiled)
    endif()
endfunction()

# vx_fuzz_programs(): links each subsystem's fuzz targets into its program, with the table of the names
# it answers to, and makes the links fuzz/fuzz_<name> that scripts/fuzz.sh runs.
function(vx_fuzz_programs)
    get_property(groups GLOBAL PROPERTY VX_FUZZ_GROUPS)
    list(REMOVE_DUPLICATES groups)
    foreach(group IN LISTS groups)
        get_property(names GLOBAL PROPERTY VX_FUZZ_GROUP_${group})
        set(decls "")
        set(rows "")
        foreach(name IN LISTS names)
            string(APPEND decls "extern \"C\" int vxFuzzOne_${name}(const uint8_t*, size_t);\n"
                "extern \"C\" __attribute__((weak)) int vxFuzzInit_${name}(int*, char***);\n")
            string(APPEND rows "    {\"${name}\", vxFuzzOne_${name}, vxFuzzInit_${name}},\n")
        endforeach()
        set(table ${CMAKE_CURRENT_BINARY_DIR}/vxfuzz_${group}_targets.cpp)
        _vx_write_if_changed(${table} "// The fuzz targets of this program (made by cmake/Verbarix.cmake).\n#include \"FuzzDispatch.h\"\n\n${decls}\nconst vx::fuzz::Target vx::fuzz::targets[] = {\n${rows}    {nullptr, nullptr, nullptr},\n};\n")
        add_executable(vxfuzz_${group} ${CMAKE_SOURCE_DIR}/fuzz/FuzzDispatch.cpp ${table})
        set_target_properties(vxfuzz_${group} PROPERTIES UNITY_BUILD OFF)
        target_include_directories(vxfuzz_${group} PRIVATE ${CMAKE_SOURCE_DIR}/fuzz)
        set(objects)
        foreach(name IN LISTS names)
            list(APPEND objects fuzz_${name})
            add_custom_command(TARGET vxfuzz_${group} POST_BUILD
                COMMAND ${CMAKE_COMMAND} -E create_symlink vxfuzz_${group} fuzz_${name}
                WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} VERBATIM)
        endforeach()
        target_link_libraries(vxfuzz_${group} PRIVATE ${objects})
        target_link_options(vxfuzz_${group} PRIVATE -fsanitize=fuzzer)
        set_target_properties(vxfuzz_${group} PROPERTIES RULE_LAUNCH_LINK ${CMAKE_SOURCE_DIR}/cmake/FuzzLink.sh)
        add_dependencies(fuzzers vxfuzz_${group})
    endforeach()
    # The engine library the binding loads links the engine's listed sources too.
    if(TARGET ZV_Common)
        set_target_properties(ZV_Common PROPERTIES RULE_LAUNCH_LINK ${CMAKE_SOURCE_DIR}/cmake/FuzzLink.sh)
    endif()
endfunction()

if(VX_FUZZ AND NOT TARGET fuzzers)
    add_custom_target(fuzzers)
endif()

# vx_tune_automoc(): called once every target is declared. moc runs only for the targets whose sources
# (or the headers beside them) declare a meta-object: an autogen step is a build step of its own, on
# every build, and its output a compile of its own. The others get AUTOMOC OFF.
# The targets that keep it run moc without the compiler's own include folders (the C and C++ library,
# /usr/include): moc reads every header a header includes, through every include folder, only for the
# macros it needs, and those of Qt and of our headers are all it uses; reading the standard library's
# headers was most of each run (the default build's 166 runs: 358 s of processor time, 147 s without
# them), and the moc output stays the same, byte for byte. A library's folder named on the target (not
# /usr/include itself) is still passed.
function(vx_tune_automoc)
    set(implicit_args)
    foreach(dir IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
        list(APPEND implicit_args "-I${dir}")
    endforeach()
    list(REMOVE_DUPLICATES implicit_args)
    string(REPLACE ";" "|" implicit_case "${implicit_args}")
    set(wrapper ${CMAKE_BINARY_DIR}/vx-moc)
    get_target_property(moc Qt6::moc LOCATION)
    _vx_write_if_changed(${wrapper}.in "#!/bin/sh\n# moc without the compiler's own include folders (cmake/Verbarix.cmake, vx_tune_automoc).\nfor a do\n    shift\n    case \"$a\" in\n        ${implicit_case}) ;;\n        *) set -- \"$@\" \"$a\" ;;\n    esac\ndone\nexec ${moc} \"$@\"\n")
    file(COPY_FILE ${wrapper}.in ${wrapper} ONLY_IF_DIFFERENT)
    file(CHMOD ${wrapper} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
        WORLD_EXECUTE)
    set(dirs ${CMAKE_SOURCE_DIR})
    while(dirs)
        list(POP_FRONT dirs dir)
        get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
        list(APPEND dirs ${subdirs})
        get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
        foreach(target IN LISTS targets)
            get_target_property(automoc ${target} AUTOMOC)
            if(NOT automoc)
                continue()
            endif()
            get_target_property(srcs ${target} SOURCES)
            get_target_property(src_dir ${target} SOURCE_DIR)
            set(meta OFF)
            foreach(src IN LISTS srcs)
                if(src MATCHES "^\\$<")
                    # A source named by an expression cannot be read here: moc keeps running.
                    set(meta ON)
                    break()
                endif()
                get_filename_component(src ${src} ABSOLUTE BASE_DIR ${src_dir})
                get_filename_component(stem ${src} NAME_WLE)
                get_filename_component(folder ${src} DIRECTORY)
                # AUTOMOC also reads the header beside each source.
                foreach(file IN ITEMS ${src} ${folder}/${stem}.h ${folder}/${stem}_p.h)
                    if(EXISTS ${file})
                        file(STRINGS ${file} found REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE|moc_|\\.moc\"")
                        if(found)
                            set(meta ON)
                            break()
                        endif()
                    endif()
                endforeach()
                if(meta)
                    break()
                endif()
            endforeach()
            if(meta)
                set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${wrapper})
            else()
                set_target_properties(${target} PROPERTIES AUTOMOC OFF)
            endif()
        endforeach()
    endwhile()
endfunction()
