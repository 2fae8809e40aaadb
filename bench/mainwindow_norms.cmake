# Comparing the Frequencies grid with a 100,000-entry frequency list: seconds per comparison.
vx_benchmark(mainwindow_norms ${CMAKE_CURRENT_LIST_DIR}/mainwindow_norms.cpp LINK vx_mainwindow)
