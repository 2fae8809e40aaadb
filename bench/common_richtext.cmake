# Rich text: speed of the RTF to plain text converter.
vx_benchmark(common_richtext ${CMAKE_CURRENT_LIST_DIR}/common_richtext.cpp LINK vx_common)
