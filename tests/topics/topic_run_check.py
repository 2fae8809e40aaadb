# Checks a topic run's work files against numpy on the corpus itself: "Cooccurence.dat" equals the count
# of segments holding each item and pair, "Correlation.dat" the phi coefficients, "NMF.COR" (second order)
# numpy.corrcoef of the similarity columns, the coherence measures a recomputation from the work files,
# and the topics recover the planted groups. Prints "OK" or what differs.
#   topic_run_check.py <corpus> <work folder> <unit R|P> <second order 0|1> <our measures as JSON>
import json, math, os, sys
import numpy as np

corpus, work, unit, second, ours = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4] == "1", json.loads(sys.argv[5])
lines = open(corpus, encoding="utf-8").read().split("\n")
paragraphs, documents, current = [], [], []
for line in lines:
    if line.strip():
        paragraphs.append(set(line.split()))
        current.append(set(line.split()))
    elif current:
        documents.append(set().union(*current))
        current = []
items = sorted(set().union(*paragraphs))
index = {w: i for i, w in enumerate(items)}
problems = []

def counts(segments):
    x = np.zeros((len(segments), len(items)))
    for r, seg in enumerate(segments):
        for w in seg:
            x[r, index[w]] = 1
    return x.T @ x, len(segments)

def read_matrix(name):
    return np.array([[float(v) for v in line.split("\t")] for line in open(os.path.join(work, name), newline="").read().split("\r\n") if line])

c, n_seg = counts(documents if unit == "R" else paragraphs)
if not np.array_equal(read_matrix("Cooccurence.dat"), c):
    problems.append("Cooccurence.dat differs from the numpy count")
ni = np.diag(c)
phi = np.eye(len(items))
for i in range(len(items)):
    for j in range(len(items)):
        if i != j and ni[i] > 0 and ni[j] > 0:
            a = c[i, j]; b = ni[j] - a; cc = ni[i] - a; d = n_seg - (ni[i] + ni[j] - a)
            phi[i, j] = (a * d - b * cc) / math.sqrt((a + b) * (cc + d) * (a + cc) * (b + d))
if np.abs(read_matrix("Correlation.dat") - phi).max() > 1e-12:
    problems.append("Correlation.dat differs from numpy phi")
if second:
    text = open(os.path.join(work, "NMF.COR"), newline="").read().split("\r\n")
    nmfcor = np.array([[float(v) for v in line.split("\t")[1:]] for line in text[1:] if line])
    s2 = np.corrcoef(phi, rowvar=False)
    np.fill_diagonal(s2, 1)
    if np.abs(nmfcor - s2).max() > 6e-6:
        problems.append("NMF.COR differs from numpy.corrcoef: %g" % np.abs(nmfcor - s2).max())

# Topics from NMF.OUT, ten top items each (loading x 10000 rounded, descending; ties by name).
out = open(os.path.join(work, "NMF.OUT"), encoding="utf-8", newline="").read().split("\r\n")
names = out[0].rstrip("\t").split("\t")
tops = []
for line in out[1:]:
    if not line:
        continue
    values = [round(float(v) * 10000) for v in line.split("\t")]
    ranked = sorted(zip(names, values), key=lambda p: (-p[1], p[0].encode()))
    tops.append([index[w] for w, _ in ranked[:10]])

cp, n_p = counts(paragraphs)  # coherence is measured on paragraphs
def pair(j, k):
    a = cp[j, k]; b = cp[k, k] - a; c_ = cp[j, j] - a; d = n_p - (a + b + c_)
    q = (a * d - (b + 1) * (c_ + 1)) / (a * d + (b + 1) * (c_ + 1))
    if a == 0:
        npmi = 0.0
    else:
        pxy = a / n_p
        npmi = math.log(pxy / ((cp[k, k] / n_p) * (cp[j, j] / n_p))) / -math.log(pxy)
    den = (a + b) * (c_ + d) * (a + c_) * (b + d)
    r = (a * d - b * c_) / math.sqrt(den) if den > 0 else den
    ss = lambda x: math.copysign(math.sqrt(abs(x)), x)
    return np.array([ss(r), ss(q), ss(npmi)])
def mean(pairs):
    return (sum(pairs) / len(pairs)) ** 2 if pairs else np.zeros(3)
allp = mean([pair(j, k) for j in range(len(items)) for k in range(j + 1, len(items))])
within_sum, ratio_sum = np.zeros(3), np.zeros(3)
for t, top in enumerate(tops):
    w = mean([pair(top[a], top[b]) for a in range(len(top)) for b in range(a + 1, len(top))])
    bt = mean([pair(i, o) for i in top for u, other in enumerate(tops) if u != t for o in other])
    within_sum += w
    ratio_sum += (w + 1) / (bt + 1)
k = len(tops)
expected = {"coherenceR": within_sum[0] / k, "coherenceQ": within_sum[1] / k, "coherenceNpmi": within_sum[2] / k,
            "ratioR": ratio_sum[0] / k, "ratioQ": ratio_sum[1] / k, "ratioNpmi": ratio_sum[2] / k,
            "relativeR": (within_sum[0] / k + 1) / (allp[0] + 1), "relativeQ": (within_sum[1] / k + 1) / (allp[1] + 1),
            "relativeNpmi": (within_sum[2] / k + 1) / (allp[2] + 1),
            "uniqueWords": len(set(i for top in tops for i in top)), "slots": 10 * k}
for key, value in expected.items():
    if abs(ours[key] - value) > 1e-9:
        problems.append("%s: ours %r, numpy %r" % (key, ours[key], value))

planted = [line.split() for line in ["apple pear plum cherry peach grape melon berry",
    "ship sail harbour anchor captain crew deck mast", "court judge lawyer trial verdict witness jury appeal",
    "planet orbit comet galaxy telescope asteroid nebula star", "violin piano cello concert orchestra melody chord sonata"]]
for group in planted:
    ids = set(index[w] for w in group)
    if not any(len(ids & set(top[:8])) >= 7 for top in tops):
        problems.append("no topic recovers " + " ".join(group))
print("\n".join(problems) if problems else "OK")
