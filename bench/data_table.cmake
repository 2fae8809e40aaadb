# Table engine: a sequential pass over 100,000 records with memos, against plain reads of the same files.
vx_benchmark(data_table ${CMAKE_CURRENT_SOURCE_DIR}/data_table.cpp LINK vx_data)
