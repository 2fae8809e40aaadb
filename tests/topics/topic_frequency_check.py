# FREQ and CASES of each topic row recomputed with numpy: per document, the sum of each kept item's count
# times its loading (x 10000 rounded, as the topic table keeps it), truncated; CASES counts the documents
# whose sum is at least 1.
#   topic_frequency_check.py <corpus> <work folder> <minimum weight> <rows as JSON [[no, freq, cases], ...]>
import json, os, sys
import numpy as np

corpus, work, w, rows = sys.argv[1], sys.argv[2], float(sys.argv[3]), json.loads(sys.argv[4])
documents, current = [], []
for line in open(corpus, encoding="utf-8").read().split("\n"):
    if line.strip():
        current += line.split()
    elif current:
        documents.append(current)
        current = []
out = open(os.path.join(work, "NMF.OUT"), encoding="utf-8", newline="").read().split("\r\n")
names = out[0].rstrip("\t").split("\t")
index = {n: i for i, n in enumerate(names)}
counts = np.zeros((len(documents), len(names)))
for d, words in enumerate(documents):
    for word in words:
        counts[d, index[word]] += 1
problems = []
for no, freq, cases in rows:
    values = np.array([float(v) for v in out[no].split("\t")])
    weights = np.where(values >= w, np.round(values * 10000) * 0.0001, 0.0)
    sums = counts @ weights
    expected = (int(np.trunc(sums).sum()), int((sums >= 1).sum()))
    if (freq, cases) != expected:
        problems.append("topic %d: ours %r, numpy %r" % (no, (freq, cases), expected))
print("\n".join(problems) if problems else "OK")
