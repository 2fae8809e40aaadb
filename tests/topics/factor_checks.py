# Reference results for the factor analysis: numpy's eigh on random correlation matrices, and statsmodels'
# varimax on the Kaiser-normalised principal-component loadings (denormalised afterwards). Prints JSON.
import json
import numpy as np
from statsmodels.multivariate.factor_rotation import rotate_factors

rng = np.random.default_rng(20261213)
cases = []
for n, factors, k in ((6, 2, 2), (12, 3, 3), (40, 4, 4), (150, 5, 5)):
    latent = rng.normal(size=(400, factors))
    weights = rng.normal(size=(factors, n)) * (rng.random((factors, n)) < 0.4)
    data = latent @ weights + rng.normal(size=(400, n))
    r = np.corrcoef(data, rowvar=False)
    w, v = np.linalg.eigh(r)
    order = np.argsort(w)[::-1]
    w, v = w[order], v[:, order]
    loadings = v[:, :k] * np.sqrt(w[:k])
    h = np.sqrt((loadings ** 2).sum(axis=1))
    rotated, _ = rotate_factors(loadings / h[:, None], 'varimax', algorithm='analytic')
    rotated = rotated * h[:, None]
    cases.append({"n": n, "k": k, "r": r.tolist(), "values": w.tolist(), "vectors": v.tolist(),
                  "varimax": rotated.tolist()})
print(json.dumps(cases))
