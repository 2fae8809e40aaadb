#!/usr/bin/python3
"""Random non-negative tables with numpy's correspondence analysis, for the correspondence-analysis test.
For each table: the eigenvalues (squared singular values of D_r^-1/2 (P - r c^T) D_c^-1/2), the total
inertia, the principal row coordinates and the standard column coordinates of the first three axes.
Prints JSON: a list of {rows, cols, cells (row-major), eig, inertia, rowPrincipal, colStandard}."""
import json
import sys

import numpy as np


def analyse(table):
    p = table / table.sum()
    r = p.sum(axis=1)
    c = p.sum(axis=0)
    s = (p - np.outer(r, c)) / np.sqrt(np.outer(r, c))
    u, sv, vt = np.linalg.svd(s, full_matrices=False)
    eig = sv ** 2
    k = min(3, len(eig))
    f = (u[:, :k] / np.sqrt(r)[:, None]) * sv[:k]
    g = vt[:k, :].T / np.sqrt(c)[:, None]
    return eig, float((s ** 2).sum()), f, g


def main():
    rng = np.random.default_rng(int(sys.argv[1]) if len(sys.argv) > 1 else 44)
    out = []
    for rows, cols in ((3, 5), (4, 4), (5, 9), (6, 40), (8, 12)):
        while True:
            table = rng.integers(0, 30, size=(rows, cols)).astype(float) + rng.integers(0, 2, size=(rows, cols)) * 40
            if (table.sum(axis=1) > 0).all() and (table.sum(axis=0) > 0).all():
                eig, inertia, f, g = analyse(table)
                k = min(4, len(eig))
                # distinct eigenvalues keep each axis defined up to its sign
                if all(eig[i] - eig[i + 1] > 1e-3 * eig[0] for i in range(k - 1)):
                    break
        out.append({"rows": rows, "cols": cols, "cells": table.ravel().tolist(), "eig": eig.tolist(),
                    "inertia": inertia, "rowPrincipal": f.tolist(), "colStandard": g.tolist()})
    print(json.dumps(out))


main()
