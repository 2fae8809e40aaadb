# Report stores: a store file received in a package, and the page contents and script outputs read from it.
vx_fuzzer(report_store ${CMAKE_CURRENT_SOURCE_DIR}/data_report_store.cpp LINK vx_data_ui)
vx_fuzzer(report_page_content ${CMAKE_CURRENT_SOURCE_DIR}/data_report_page_content.cpp LINK vx_data_ui)
vx_fuzzer(chart_file ${CMAKE_CURRENT_SOURCE_DIR}/data_chart_file.cpp LINK vx_data_ui)
vx_fuzzer(chart_load ${CMAKE_CURRENT_SOURCE_DIR}/data_chart_load.cpp LINK vx_data_ui)
