# Recomputes, with numpy, what the topic enrichment reports on a corpus of paragraphs (one per line):
# the topic presence per segment (summed loadings of the topic words against the minimum score), the
# strong and weak segment counts, and for every associated phrase its phi score, Jaccard and inclusion,
# and for every exception its score, 2 x 2 counts and near count. Arguments: the corpus, the report
# written by the test. Prints OK or the differences.
import sys
import numpy as np

corpus, report = sys.argv[1], sys.argv[2]
segments = [line.split() for line in open(corpus, encoding="utf-8").read().split("\n") if line.strip()]
table, rows, counts, assoc, exceptions = {}, [], {}, [], []
minimum, context = 1.0, 1
for line in open(report, encoding="utf-8").read().split("\n"):
    f = line.split("\t")
    if f[0] == "M":
        minimum, context = float(f[1]), int(f[2])
    elif f[0] == "R":
        rows.append(f[1])
    elif f[0] == "T":
        table.setdefault(f[1], {})[f[2]] = int(f[3]) / 10000.0
    elif f[0] == "S":
        counts[int(f[1])] = (int(f[2]), int(f[3]))
    elif f[0] == "A":
        assoc.append((int(f[1]), f[2]))
    elif f[0] == "X":
        exceptions.append((int(f[1]), f[2]))
n, k = len(segments), len(rows)
weights = np.zeros((n, k))
for s, words in enumerate(segments):
    for t, number in enumerate(rows):
        weights[s, t] = sum(table.get(number, {}).get(w, 0.0) for w in words)
presence = np.where(weights == 0, 0, np.where(weights >= minimum, 1, 2))
strong = (presence == 1).sum(axis=0)
weak = (presence == 2).sum(axis=0)
errors = []
for t in range(k):
    if counts.get(t + 1) != (int(strong[t]), int(weak[t])):
        errors.append("presence of row %d: %s, numpy %d %d" % (t + 1, counts.get(t + 1), strong[t], weak[t]))

def phrase_segments(phrase):
    p = phrase.split()
    return [s for s, words in enumerate(segments)
            if any(words[i:i + len(p)] == p for i in range(len(words) - len(p) + 1))]

def phi(a, b, c, d):
    product = (a + b) * (c + d) * (a + c) * (b + d)
    return 0.0 if product <= 0 else (a * d - b * c) / np.sqrt(product)

strong_any = presence == 1
for row, line in assoc:
    t = row - 1
    phrase, inside = line[: line.index(" (")], line[line.index("(") + 1: -1].split()
    segs = np.array(phrase_segments(phrase))
    a = float((presence[segs, t] == 1).sum())
    e = float(((presence[segs, t] == 0) | (presence[segs, t] == 1)).sum())
    b, c = e - a, strong[t] - a
    d = n - weak[t] - strong[t] - b
    want = ["%.4f" % phi(a, b, c, d)]
    if len(inside) == 3:
        want += ["%.3f" % (a / (a + b + c)), "%.4f" % (a / (a + b))]
    if inside != want:
        errors.append("row %d %s: %s, numpy %s" % (row, phrase, inside, want))
for row, line in exceptions:
    t = row - 1
    phrase, inside = line[: line.index(" (")], line[line.index("(") + 1: -1]
    segs = np.array(phrase_segments(phrase))
    a = float((presence[segs, t] == 1).sum())
    e = float(len(segs))
    b, c = e - a, strong[t] - a
    d = n - weak[t] - strong[t] - b
    near = sum(1 for s in segs if strong_any[max(0, s - context): s + context + 1, t].any())
    want = "%.6f %d %d %d %d > %d" % (phi(a, b, c, d), d, c, b, a, near)
    if inside != want:
        errors.append("exception row %d %s: %s, numpy %s" % (row, phrase, inside, want))
if not assoc:
    errors.append("no associated phrase reported")
print("OK" if not errors else "\n".join(errors))
