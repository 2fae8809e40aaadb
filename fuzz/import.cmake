# Files read by the import: ".xlsx" workbooks (own reader) and delimited text files.
vx_fuzzer(import_xlsx_reader ${CMAKE_CURRENT_SOURCE_DIR}/import_xlsx_reader.cpp LINK vx_import)
vx_fuzzer(import_delimited_text ${CMAKE_CURRENT_SOURCE_DIR}/import_delimited_text.cpp LINK vx_import)
