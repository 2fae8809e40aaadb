# The peer of the naive Bayes validation benchmark: scikit-learn's MultinomialNB over the same document-term
# matrix, the same folds and the same smoothing (alpha = 1 / features, uniform prior), the counts taken as
# log10(count + 1) as ours are with "keyword frequency". Reads the files the benchmark wrote into the
# folder given; prints the seconds of the transformation, the fitting and the predictions, and the accuracy.
import os
import sys
import time

import numpy as np
from scipy.sparse import csr_matrix
from sklearn.naive_bayes import MultinomialNB

folder, features = sys.argv[1], int(sys.argv[2])
read = lambda name, kind: np.fromfile(os.path.join(folder, name), dtype=kind)
rows, cols, values = read('rows', np.int32), read('cols', np.int32), read('values', np.float64)
y, folds = read('classes', np.int32), read('folds', np.int32)
X = csr_matrix((values, (rows, cols)), shape=(len(y), features))
start = time.perf_counter()
X.data = np.log10(X.data + 1)
correct = 0
for f in np.unique(folds):
    test = folds == f
    m = MultinomialNB(alpha=1.0 / features, fit_prior=False).fit(X[~test], y[~test])
    predicted = m.classes_[np.argmax(m.predict_proba(X[test]), axis=1)]
    correct += int((predicted == y[test]).sum())
print('%.4f %.6f' % (time.perf_counter() - start, correct / len(y)))
