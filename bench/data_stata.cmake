# Reading Stata data files record by record.
vx_benchmark(data_stata_read ${CMAKE_CURRENT_SOURCE_DIR}/data_stata_read.cpp LINK vx_data)
