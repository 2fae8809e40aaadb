# The analysis run over 10,000 rich-text cases against the engine alone (cases/s and MB/s).
vx_benchmark(engine_run ${CMAKE_CURRENT_LIST_DIR}/engine_run.cpp LINK vx_engine_ui)
add_dependencies(bench_engine_run ZV_Common)
