# Correspondence analysis of a 50 x 5,000 crosstab.
vx_benchmark(correspondence CorrespondenceBench.cpp LINK vx_clustering)
# The heat map window on a 5,000 x 50 crosstab, both directions clustered.
vx_benchmark(heatmap HeatMapBench.cpp LINK vx_clustering_ui)
