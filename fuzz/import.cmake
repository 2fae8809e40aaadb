# Files read by the import: ".xlsx" workbooks (own reader) and delimited text files.
vx_fuzzer(import_xlsx_reader ${CMAKE_CURRENT_SOURCE_DIR}/import_xlsx_reader.cpp LINK vx_import)
vx_fuzzer(import_delimited_text ${CMAKE_CURRENT_SOURCE_DIR}/import_delimited_text.cpp LINK vx_import)
# Dictionary tables imported into the categorization dictionary (delimited text, flat XML tables).
vx_fuzzer(import_dictionary_table ${CMAKE_CURRENT_SOURCE_DIR}/import_dictionary_table.cpp LINK vx_import)
