# Categorization models: the model file reader, the dictionary change log with its undo, and the
# scrambled and compressed list files.
vx_fuzzer(model_file ${CMAKE_CURRENT_SOURCE_DIR}/engine_model_file.cpp LINK vx_engine)
vx_fuzzer(change_log ${CMAKE_CURRENT_SOURCE_DIR}/engine_change_log.cpp LINK vx_engine)
vx_fuzzer(list_files ${CMAKE_CURRENT_SOURCE_DIR}/engine_list_files.cpp LINK vx_engine)
# A model opened from its file, as the program opens it.
vx_fuzzer(model_load ${CMAKE_CURRENT_SOURCE_DIR}/engine_model_load.cpp LINK vx_engine)
