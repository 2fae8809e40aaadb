# Table engine: the table and memo file readers, and the expression language.
vx_fuzzer(data_table_dbf ${CMAKE_CURRENT_SOURCE_DIR}/data_table_dbf.cpp LINK vx_data)
vx_fuzzer(data_table_expr ${CMAKE_CURRENT_SOURCE_DIR}/data_table_expr.cpp LINK vx_data)
