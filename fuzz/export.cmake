# Files read by the export: the delimited-text stream that the Tableau writer analyses.
vx_fuzzer(export_delimited_stream ${CMAKE_CURRENT_SOURCE_DIR}/export_delimited_stream.cpp LINK vx_export)
# The coordinates the map viewer hands back ("GISTemp.GEO").
vx_fuzzer(export_geo_file ${CMAKE_CURRENT_SOURCE_DIR}/export_geo_file.cpp LINK vx_export)
