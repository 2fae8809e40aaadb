# The peer of the factor analysis benchmark: numpy's eigh on the same correlation matrix (the raw float64
# file the benchmark wrote, n x n), then the k largest factors' loadings and scikit-learn's varimax (the
# one its FactorAnalysis rotates with) on them with Kaiser normalisation, as ours rotates. statsmodels'
# varimax would be the closer algorithm but takes minutes at this size. Prints the seconds of eigh and of
# eigh with the rotation.
import sys
import time

import numpy as np

path, n, k = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
r = np.fromfile(path, dtype=np.float64).reshape(n, n)
start = time.perf_counter()
w, v = np.linalg.eigh(r)
eigh = time.perf_counter() - start
order = np.argsort(w)[::-1][:k]
loadings = v[:, order] * np.sqrt(np.maximum(w[order], 0))
from sklearn.decomposition._factor_analysis import _ortho_rotation
h = np.sqrt((loadings ** 2).sum(axis=1))
rotated = _ortho_rotation(loadings / h[:, None], 'varimax').T * h[:, None]
print('%.4f %.4f' % (eigh, time.perf_counter() - start))
