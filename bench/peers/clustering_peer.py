#!/usr/bin/python3
"""The peer of keyword clustering: from the same n x n co-occurrence counts (uint32, row-major, the
diagonal holding each item's number of units), Jaccard's coefficient a / (ni + nj - a) and scipy's
average linkage of 1 - S. Prints "processor <s>" (its processor time), then "seconds <s> check n <n> levels
<sum of the merge similarities>"."""
import os
import sys
import time

import numpy as np
from scipy.cluster.hierarchy import linkage
from scipy.spatial.distance import squareform

folder = sys.argv[1]
n = int(open(os.path.join(folder, 'n.txt')).read())
counts = np.fromfile(os.path.join(folder, 'counts.bin'), dtype=np.uint32).reshape(n, n)
start = time.perf_counter()
processor = time.process_time()
a = counts.astype(np.float64)
units = np.diag(a).copy()
with np.errstate(divide='ignore', invalid='ignore'):
    s = a / (units[:, None] + units[None, :] - a)
s = np.nan_to_num(s).astype(np.float32)
d = 1.0 - s.astype(np.float64)
np.fill_diagonal(d, 0.0)
z = linkage(squareform(d, checks=False), method='average')
seconds = time.perf_counter() - start
processor = time.process_time() - processor
levels = np.round(np.minimum(1.0 - z[:, 2], 1.0), 4).sum()
print('processor %.6f' % processor)
print('seconds %.6f check n %d levels %.2f' % (seconds, n, levels))
