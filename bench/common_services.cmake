vx_benchmark(wildcard ${CMAKE_CURRENT_LIST_DIR}/common/WildcardBench.cpp LINK vx_common)
