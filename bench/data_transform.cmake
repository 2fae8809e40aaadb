# Computing variables and finding duplicates: a conditional formula with a list and a whole-data function
# over 100,000 cases, and a duplicate search over 100,000 rich-text documents of about 3 KB.
vx_benchmark(data_transform ${CMAKE_CURRENT_SOURCE_DIR}/data_transform.cpp LINK vx_data_ui vx_engine_ui)
