# Readers of the classification files: the experiment table (".wxp") and the experiment rows it holds.
vx_fuzzer(classification_experiment_table ${CMAKE_CURRENT_SOURCE_DIR}/classification_experiment_table.cpp
    LINK vx_classification)
# An experiment table opened from its file and saved again.
vx_fuzzer(classification_grid_file ${CMAKE_CURRENT_SOURCE_DIR}/classification_grid_file.cpp LINK vx_classification)
