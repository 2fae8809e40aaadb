# Readers of outside input in the shared services: encrypted archives, the proximity matrix work file,
# the messenger's records.
vx_fuzzer(archive_data ${CMAKE_CURRENT_LIST_DIR}/common_archive_data.cpp LINK vx_common)
vx_fuzzer(cross_array ${CMAKE_CURRENT_LIST_DIR}/common_cross_array.cpp LINK vx_common)
vx_fuzzer(messenger_frames ${CMAKE_CURRENT_LIST_DIR}/common_messenger_frames.cpp LINK vx_common)
# The fuzz targets need no moc; without it no "_autogen" folder sits beside them.
set_target_properties(fuzz_archive_data fuzz_cross_array fuzz_messenger_frames PROPERTIES AUTOMOC OFF)
