# Export: the delimited reader's analysis speed and its stop, saving a large grid as .csv and .xlsx, and the
# per-case export of 100,000 cases by 500 items to a tab file.
vx_benchmark(export ${CMAKE_CURRENT_SOURCE_DIR}/export.cpp LINK vx_export)
