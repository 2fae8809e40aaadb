# Spreadsheets read from outside: the ".xls" workbook reader.
vx_fuzzer(data_xls_reader ${CMAKE_CURRENT_SOURCE_DIR}/data_xls_reader.cpp LINK vx_data)
