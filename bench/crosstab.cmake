# Crosstabs: the rank measures over 100,000 cases, and the counts and chi-square of 1,000 items by 20
# values over 100,000 cases.
vx_benchmark(crosstab CrosstabBench.cpp LINK vx_crosstab)
