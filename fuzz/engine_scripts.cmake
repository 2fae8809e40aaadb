# Post-processing script files (".wscr", also imported from elsewhere): the header, the parameter
# fields and the options the parameter form reads from them.
vx_fuzzer(script_file ${CMAKE_CURRENT_SOURCE_DIR}/engine_script_file.cpp LINK vx_engine)
