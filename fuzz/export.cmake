# Files read by the export: the delimited-text stream that the Tableau writer analyses.
vx_fuzzer(export_delimited_stream ${CMAKE_CURRENT_SOURCE_DIR}/export_delimited_stream.cpp LINK vx_export)
# The coordinates the map viewer hands back ("GISTemp.GEO").
vx_fuzzer(export_geo_file ${CMAKE_CURRENT_SOURCE_DIR}/export_geo_file.cpp LINK vx_export)
# The local gazetteer's SQLite file, as the geocoding asks it.
vx_fuzzer(export_gazetteer ${CMAKE_CURRENT_SOURCE_DIR}/export_gazetteer.cpp LINK vx_export)
# The map viewer's shapefiles (its own source for them, through shapelib).
pkg_check_modules(VX_FUZZ_SHAPELIB REQUIRED IMPORTED_TARGET shapelib)
vx_fuzzer(export_shapefile ${CMAKE_CURRENT_SOURCE_DIR}/export_shapefile.cpp LINK vx_common PkgConfig::VX_FUZZ_SHAPELIB)
target_sources(fuzz_export_shapefile PRIVATE ${CMAKE_SOURCE_DIR}/src/export/viewer/Shapefile.cpp)
