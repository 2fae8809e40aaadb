# Concept maps and cluster statistics: 2-D scaling of 499 items, the statistics grids and the silhouette
# of 7,000 items.
vx_benchmark(maps MapsBench.cpp LINK vx_cooccurrence)
