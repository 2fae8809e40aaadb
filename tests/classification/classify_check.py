# Independent check of the classifiers, feature statistics and validation measures with scikit-learn
# and scipy. Input: a JSON file written by the tests with the data and what our code computed; prints one
# line per difference, or "OK".
import json
import math
import sys

import numpy as np
from scipy import stats
from scipy.stats import chi2, chi2_contingency, norm
from sklearn.metrics import confusion_matrix, precision_score, recall_score
from sklearn.naive_bayes import MultinomialNB
from sklearn.neighbors import NearestNeighbors

data = json.load(open(sys.argv[1]))
problems = []


def report(what, ours, expected):
    problems.append(f'{what}: ours {ours!r}, expected {expected!r}')


def close(a, b, tol):
    return abs(a - b) <= tol


def nb_model(X, y, classes, uniform, priors):
    n = X.shape[1]
    if uniform:
        m = MultinomialNB(alpha=1.0 / n, fit_prior=False)
    else:
        # The classes the data holds (a class whose only case is left out is not one of them).
        m = MultinomialNB(alpha=1.0 / n, class_prior=[priors[c] for c in sorted(set(y))])
    m.fit(X, y)
    return m


def nb_compare(what, m, x, classes, ours_pred, ours_proba):
    proba = m.predict_proba(x.reshape(1, -1))[0]
    by_class = dict(zip(m.classes_, proba))
    expected = m.classes_[int(np.argmax(proba))]
    if ours_pred != expected:
        report(what + ' prediction', ours_pred, expected)
    for c, p in zip(classes, ours_proba):
        if not close(p, by_class.get(c, 0.0), 1e-9):
            report(f'{what} probability of {c}', p, by_class.get(c, 0.0))


for s, sc in enumerate(data.get('nb', [])):
    X = np.array(sc['X'], dtype=float)
    y = np.array(sc['y'])
    active = np.array(sc['active'], dtype=bool)
    Xa = X[:, active]
    classes = sc['classes']
    uniform = sc['uniform']
    counts = {c: int((y == c).sum()) for c in sorted(set(y))}
    priors = {c: counts[c] / len(y) for c in counts}
    full = nb_model(Xa, y, classes, uniform, priors)
    if 'predict' in sc:
        for i in range(len(y)):
            nb_compare(f'nb {s} case {i}', full, Xa[i], classes, sc['predict'][i], sc['proba'][i])
    # New documents classified with the model learned from every case.
    for j, q in enumerate(sc.get('queries', [])):
        nb_compare(f'nb {s} new document {j}', full, np.array(q, dtype=float)[active], classes,
                   sc['query_predict'][j], sc['query_proba'][j])
    if 'loo_predict' in sc:
        for i in range(len(y)):
            keep = np.arange(len(y)) != i
            m = nb_model(Xa[keep], y[keep], classes, uniform, priors)
            nb_compare(f'nb {s} leave-one-out case {i}', m, Xa[i], classes, sc['loo_predict'][i], sc['loo_proba'][i])
    if 'folds' in sc:
        folds = np.array(sc['folds'])
        for f in sorted(set(folds)):
            keep = folds != f
            m = nb_model(Xa[keep], y[keep], classes, uniform, priors)
            for i in np.nonzero(folds == f)[0]:
                nb_compare(f'nb {s} fold {f} case {i}', m, Xa[i], classes, sc['fold_predict'][i], sc['fold_proba'][i])

for s, sc in enumerate(data.get('knn', [])):
    X = np.array(sc['X'], dtype=float)
    nn = NearestNeighbors(metric='cosine', algorithm='brute').fit(X)
    dist, idx = nn.kneighbors(X, n_neighbors=len(X))
    k = sc['k']
    for i in range(len(X)):
        sims = [(1 - d, j) for d, j in zip(dist[i], idx[i]) if j != i and 1 - d > 1e-12]
        sims.sort(key=lambda t: -t[0])
        expected = [j for _, j in sims[:k]]
        ours = sc['candidates'][i]
        if ours != expected:
            report(f'knn {s} candidates of case {i}', ours, expected)
        for (c, j), oc in zip(sims[:k], sc['cosines'][i]):
            if not close(c, oc, 1e-9):
                report(f'knn {s} cosine of case {i} with {j}', oc, c)

for s, sc in enumerate(data.get('stats', [])):
    M = np.array(sc['cells'], dtype=float)
    n = np.array(sc['classCases'], dtype=float)
    N, T, C = sc['N'], sc['T'], sc['C']
    K = len(M)
    base = sc['base']
    if base == 0:
        table = np.array([M, n - M])
        if (table.sum(axis=1) > 0).all():
            stat, p, dof, _ = chi2_contingency(table, correction=False)
        else:
            stat, p = 0.0, 1.0
        best = int(np.argmax(M / n))
        a, b = M[best], n[best] - M[best]
        c, d = C - a, N - (a + b + (C - a))
        mx = chi2_contingency(np.array([[a, b], [c, d]]), correction=False)
        maxstat, maxp = mx[0], mx[1]
    else:
        words = np.array(sc['classWords'], dtype=float)
        exp = n / N * T if base == 1 else words / sc['W'] * T
        stat = stats.chisquare(M, exp).statistic
        p = chi2.sf(stat, K - 1)
        rate = M / n if base == 1 else M / words
        best = int(np.argmax(rate))
        u, e = M[best], n[best] / N * T
        maxstat = stats.chisquare([u, T - u], [e, T - e]).statistic
        maxp = chi2.sf(maxstat, K - 1)
    for what, ours, exp_ in (('global chi-square', sc['global'], stat), ('its probability', sc['globalP'], p),
                             ('max chi-square', sc['max'], maxstat), ('its probability', sc['maxP'], maxp)):
        if not close(ours, exp_, 1e-6 * max(1.0, abs(exp_))):
            report(f'stats {s} base {base} {what}', ours, exp_)
    if sc['bestClass'] != best:
        report(f'stats {s} best class', sc['bestClass'], best)

for p, ours in data.get('inverseNormal', []):
    if not close(ours, norm.isf(p), 1e-4):
        report(f'InverseNormal({p})', ours, norm.isf(p))

for a, n, r, ours in data.get('biserial', []):
    p = a / n
    expected = math.sqrt(p * (1 - p)) * r / norm.pdf(norm.ppf(p))
    if not close(ours, expected, 2e-3 * max(1.0, abs(expected))):
        report(f'BiserialR({a}, {n}, {r})', ours, expected)

for s, sc in enumerate(data.get('measures', [])):
    actual, predicted, classes = sc['actual'], sc['predicted'], sc['classes']
    cm = confusion_matrix(actual, predicted, labels=classes)
    ours = np.array(sc['matrix'])
    if not (cm.T == ours).all():
        report(f'measures {s} confusion matrix', ours.tolist(), cm.T.tolist())
    for what, fn, value in (('precision', precision_score, sc['precision']), ('recall', recall_score, sc['recall'])):
        expected = fn(actual, predicted, labels=classes, average='macro', zero_division=0)
        if not close(value, expected, 1e-12):
            report(f'measures {s} average {what}', value, expected)

for s, sc in enumerate(data.get('validation', [])):
    # A fold validation of naive Bayes on case occurrence: every fold predicted by a refit on the others.
    X = np.minimum(np.array(sc['X'], dtype=float), 1.0)
    y = np.array(sc['y'])
    folds = np.array(sc['folds'])
    predicted = np.empty(len(y), dtype=object)
    for f in sorted(set(folds)):
        keep = folds != f
        m = MultinomialNB(alpha=1.0 / X.shape[1], fit_prior=False).fit(X[keep], y[keep])
        predicted[folds == f] = m.predict(X[folds == f])
    classes = sorted(set(y))
    cm = confusion_matrix(y, list(predicted), labels=classes)
    ours = np.array(sc['matrix'])
    if not (cm.T == ours).all():
        report(f'validation {s} confusion matrix', ours.tolist(), cm.T.tolist())
    correct = int((predicted == y).sum())
    if correct != sc['correct']:
        report(f'validation {s} correct', sc['correct'], correct)
    for what, fn in (('precision', precision_score), ('recall', recall_score)):
        expected = fn(y, list(predicted), labels=classes, average='macro', zero_division=0)
        if not close(sc[what], expected, 1e-12):
            report(f'validation {s} average {what}', sc[what], expected)

for s, sc in enumerate(data.get('external', [])):
    # A validation on a test database: the model of every case (case occurrence) predicts each record.
    X = np.minimum(np.array(sc['X'], dtype=float), 1.0)
    y = np.array(sc['y'])
    T = np.minimum(np.array(sc['test_X'], dtype=float), 1.0)
    actual = sc['test_y']
    m = MultinomialNB(alpha=1.0 / X.shape[1], fit_prior=False).fit(X, y)
    predicted = list(m.predict(T))
    classes = sorted(set(actual))
    cm = confusion_matrix(actual, predicted, labels=classes)
    ours = np.array(sc['matrix'])
    if ours.shape != cm.shape or not (cm.T == ours).all():
        report(f'external {s} confusion matrix', ours.tolist(), cm.T.tolist())
    correct = sum(1 for a, p in zip(actual, predicted) if a == p)
    if correct != sc['correct']:
        report(f'external {s} correct', sc['correct'], correct)
    for what, fn in (('precision', precision_score), ('recall', recall_score)):
        expected = fn(actual, predicted, labels=classes, average='macro', zero_division=0)
        if not close(sc[what], expected, 1e-12):
            report(f'external {s} average {what}', sc[what], expected)

print('\n'.join(problems) if problems else 'OK')
