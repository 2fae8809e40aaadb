# Project store: the variable side files and the package opener.
vx_fuzzer(data_variable_files ${CMAKE_CURRENT_SOURCE_DIR}/data_variable_files.cpp LINK vx_data)
vx_fuzzer(data_project_package ${CMAKE_CURRENT_SOURCE_DIR}/data_project_package.cpp LINK vx_data)
