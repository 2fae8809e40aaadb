# The update check's control file, read from the network.
vx_fuzzer(update_control ${CMAKE_CURRENT_SOURCE_DIR}/mainwindow_update_control.cpp LINK vx_mainwindow)
