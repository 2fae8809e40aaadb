# Importing a large workbook into a project table.
vx_benchmark(import_xlsx ${CMAKE_CURRENT_SOURCE_DIR}/import_xlsx.cpp LINK vx_import)
