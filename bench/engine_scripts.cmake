# The exchange table of the post-processing scripts: Input.tab for 10,000 cases by 1,000 items.
vx_benchmark(engine_scripts engine_scripts.cpp LINK vx_engine)
