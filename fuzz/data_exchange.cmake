# The value labels of another project, read when its cases or variables are appended.
vx_fuzzer(data_source_labels ${CMAKE_CURRENT_SOURCE_DIR}/data_source_labels.cpp LINK vx_data)
set_target_properties(fuzz_data_source_labels PROPERTIES AUTOMOC OFF)
