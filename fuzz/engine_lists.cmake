# Word lists of the engine: loading a list from an outside text file.
vx_fuzzer(word_list_file engine_word_list_file.cpp LINK vx_engine)
