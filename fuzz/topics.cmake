# Readers of the topic work files: the co-occurrence and similarity matrices, the labelled matrices
# ("NMF.COR", "Temp.cor") and the factor tables ("NMF.OUT", "FACTORS.OUT", "temp.out").
vx_fuzzer(topics_work_files ${CMAKE_CURRENT_SOURCE_DIR}/topics_work_files.cpp LINK vx_topics)
