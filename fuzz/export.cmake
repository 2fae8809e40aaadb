# Files read by the export: the delimited-text stream that the Tableau writer analyses.
vx_fuzzer(export_delimited_stream ${CMAKE_CURRENT_SOURCE_DIR}/export_delimited_stream.cpp LINK vx_export)
