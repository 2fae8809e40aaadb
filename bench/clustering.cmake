# Clustering: keyword clustering of 7,000 items and case clustering of 7,000 cases over 2,000 items from
# the engine's answers to the last work file, and the drawing of a 7,000-leaf dendrogram.
vx_benchmark(clustering ClusteringBench.cpp LINK vx_clustering)
