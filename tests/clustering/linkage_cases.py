#!/usr/bin/python3
"""Random symmetric single-precision similarity matrices without near ties, with scipy's average linkage
of 1 - S, for the agglomeration test. Prints JSON: a list of {n, s (row-major float32 values as exact
doubles), merges (the members of each merged cluster, sorted), heights}.

A matrix is kept only when, at every step of an exact average linkage, the chosen pair's similarity
stands at least 1e-5 above the next candidate, so that single-precision averaging cannot change the
order of the merges."""
import json
import sys

import numpy as np
from scipy.cluster.hierarchy import linkage
from scipy.spatial.distance import squareform


def smallest_gap(s):
    n = s.shape[0]
    clusters = {i: [i] for i in range(n)}
    gap = np.inf
    while len(clusters) > 1:
        keys = sorted(clusters)
        values = []
        for x in range(len(keys)):
            for y in range(x + 1, len(keys)):
                a, b = clusters[keys[x]], clusters[keys[y]]
                values.append((s[np.ix_(a, b)].mean(), keys[x], keys[y]))
        values.sort(reverse=True)
        if len(values) > 1:
            gap = min(gap, values[0][0] - values[1][0])
        _, a, b = values[0]
        clusters[a] = clusters[a] + clusters.pop(b)
    return gap


def main():
    rng = np.random.default_rng(int(sys.argv[1]) if len(sys.argv) > 1 else 41)
    cases = []
    for n in (2, 3, 5, 8, 17, 30, 45):
        while True:
            upper = rng.uniform(-0.2, 1.0, size=(n, n)).astype(np.float32)
            s = np.triu(upper, 1)
            s = s + s.T
            np.fill_diagonal(s, np.float32(1.0))
            if smallest_gap(s.astype(np.float64)) > 1e-5:
                break
        d = 1.0 - s.astype(np.float64)
        np.fill_diagonal(d, 0.0)
        z = linkage(squareform(d, checks=False), method="average")
        members = {i: [i + 1] for i in range(n)}
        merges = []
        for k, row in enumerate(z):
            joined = sorted(members[int(row[0])] + members[int(row[1])])
            members[n + k] = joined
            merges.append(joined)
        cases.append({
            "n": n,
            "s": [float(v) for v in s.reshape(-1)],
            "merges": merges,
            "heights": [float(h) for h in z[:, 2]],
        })
    json.dump(cases, sys.stdout)


main()
