# Topics: the similarity matrix, second order and "NMF.COR" of 2,000 items, and the eigen decomposition of
# a 2,000 x 2,000 correlation matrix beside numpy's eigh on one thread.
vx_benchmark(topics TopicsBench.cpp LINK vx_topics)
