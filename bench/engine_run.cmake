# The analysis run over 10,000 rich-text cases against the engine alone (cases/s and MB/s).
# The program's session lives with the engine's forms; its objects by their short names in
# tests/support/ProgramObjects.h.
vx_benchmark(engine_run ${CMAKE_CURRENT_LIST_DIR}/engine_run.cpp LINK vx_engine_ui vx_programobjects)
add_dependencies(bench_engine_run ZV_Common)
