#!/usr/bin/python3
"""The peer of the crosstab's counts: the case x item matrix of word counts (scipy.sparse) transposed
times the case x column indicator. Prints "processor <s>" (the processor time of the quickest product), then
"seconds <s> check <items>x<columns> sum <s> squares <q>"."""
import os
import sys
import time

import numpy as np
from scipy import sparse

folder = sys.argv[1]
cases, items, columns = (int(x) for x in open(os.path.join(folder, 'shape.txt')).read().split())
rows = np.fromfile(os.path.join(folder, 'rows.bin'), dtype=np.int32)
cols = np.fromfile(os.path.join(folder, 'columns.bin'), dtype=np.int32)
data = np.fromfile(os.path.join(folder, 'data.bin'), dtype=np.float64)
case_column = np.fromfile(os.path.join(folder, 'case_column.bin'), dtype=np.int32)
x = sparse.csr_matrix((data, (rows, cols)), shape=(cases, items))
kept = case_column >= 0
indicator = sparse.csr_matrix((np.ones(kept.sum()), (np.nonzero(kept)[0], case_column[kept])), shape=(cases, columns))
best = None
for _ in range(3):
    start = time.perf_counter()
    processor = time.process_time()
    table = (x.T @ indicator).toarray()
    seconds = time.perf_counter() - start
    processor = time.process_time() - processor
    if best is None or seconds < best:
        best, best_processor = seconds, processor
print('processor %.6f' % best_processor)
print('seconds %.6f check %dx%d sum %.0f squares %.0f' % (best, items, columns, table.sum(), (table * table).sum()))
