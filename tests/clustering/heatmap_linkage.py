#!/usr/bin/python3
"""A random crosstab (items x groups) with group totals, normalised as the heat map does (each column
divided by its total), and scipy's average linkage of 1 - cosine of its rows and of its columns.
Prints JSON: {rows, cols, cells (row-major counts), totals, rowMerges, rowHeights, colMerges, colHeights}
where each merge lists the members (from 1, sorted) of the cluster it forms."""
import json
import sys

import numpy as np
from scipy.cluster.hierarchy import linkage
from scipy.spatial.distance import pdist


def members(z, n):
    sets = {i: [i + 1] for i in range(n)}
    out = []
    for k, (a, b, _, _) in enumerate(z):
        merged = sorted(sets.pop(int(a)) + sets.pop(int(b)))
        sets[n + k] = merged
        out.append(merged)
    return out


def well_separated(z):
    heights = z[:, 2]
    return all(heights[i + 1] - heights[i] > 1e-4 for i in range(len(heights) - 1))


def main():
    rng = np.random.default_rng(int(sys.argv[1]) if len(sys.argv) > 1 else 122)
    rows, cols = 14, 7
    while True:
        counts = rng.integers(0, 25, size=(rows, cols)).astype(float)
        if (counts.sum(axis=1) == 0).any():
            continue
        totals = counts.sum(axis=0) + rng.integers(5, 50, size=cols)
        w = counts / totals
        zr = linkage(pdist(w, "cosine"), "average")
        zc = linkage(pdist(w.T, "cosine"), "average")
        if well_separated(zr) and well_separated(zc):
            break
    print(json.dumps({"rows": rows, "cols": cols, "cells": counts.ravel().tolist(), "totals": totals.tolist(),
                      "rowMerges": members(zr, rows), "rowHeights": zr[:, 2].tolist(),
                      "colMerges": members(zc, cols), "colHeights": zc[:, 2].tolist()}))


main()
