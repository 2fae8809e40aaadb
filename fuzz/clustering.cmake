# Readers of the clustering work files: the item list, the cluster file, the schedule lines and the
# proximity matrix, as the co-occurrence window reads them back from the work folder.
vx_fuzzer(clustering_work_files ${CMAKE_CURRENT_SOURCE_DIR}/clustering_work_files.cpp LINK vx_clustering)
