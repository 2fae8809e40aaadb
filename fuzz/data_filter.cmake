# The case filter's rows from typed or stored criteria.
vx_fuzzer(data_filter_rows ${CMAKE_CURRENT_SOURCE_DIR}/data_filter_rows.cpp LINK vx_data)
set_target_properties(fuzz_data_filter_rows PROPERTIES AUTOMOC OFF)
