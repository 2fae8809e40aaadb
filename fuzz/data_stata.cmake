# Readers of Stata data files.
vx_fuzzer(data_stata_reader ${CMAKE_CURRENT_SOURCE_DIR}/data_stata_reader.cpp LINK vx_data)
# No Qt meta-objects here; without AUTOMOC no <target>_autogen folder sits beside the fuzzer.
set_target_properties(fuzz_data_stata_reader PROPERTIES AUTOMOC OFF)
