# Appending from another project: 100,000 cases by a key into a 100,000-case project, and 10 variables
# by a key from a 100,000-case file.
vx_benchmark(data_exchange ${CMAKE_CURRENT_SOURCE_DIR}/data_exchange.cpp LINK vx_data_ui vx_engine_ui)
