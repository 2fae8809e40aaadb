# The sample project's reader of the data set's address records.
vx_fuzzer(data_sample_address ${CMAKE_CURRENT_SOURCE_DIR}/data_sample_address.cpp LINK vx_data)
