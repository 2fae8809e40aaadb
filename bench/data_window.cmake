# Data window: the case grid's first screen and its last case on a 100,000-case project, with and without
# a filter; the document editor's keyword list from 20,000 items and 50,000 matched words.
vx_benchmark(data_window ${CMAKE_CURRENT_SOURCE_DIR}/data_window.cpp LINK vx_data_ui vx_engine_ui)
