# Word lists of the engine: sorting, look-ups and counting over 100,000-word lists.
vx_benchmark(engine_lists engine_lists.cpp LINK vx_engine)
