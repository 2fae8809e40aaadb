# Link diagrams: the force layout of 500 nodes and 2,000 links for 5,000 passes, and three circle sweeps on
# 100 nodes and 500 links.
vx_benchmark(links LinksBench.cpp LINK vx_cooccurrence)
