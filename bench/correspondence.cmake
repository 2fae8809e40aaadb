# Correspondence analysis of a 50 x 5,000 crosstab.
vx_benchmark(correspondence CorrespondenceBench.cpp LINK vx_clustering)
