#!/usr/bin/python3
"""Checks the generated English lemmatization list against nltk's WordNet morphy on the same files.

Every "form=lemma" line must name a lemma that morphy finds for the form under some part of speech. The
known differences: morphy has no "-ied" rule (AUTOPSIED is AUTOPSY here, nothing there), the forms of BE,
HAVE and DO are listed by hand, and the few exception-list entries below name a lemma morphy does not
reach. Prints "ok" and the line count, or the differences.
"""
import atexit
import os
import shutil
import sys
import tempfile
import warnings

warnings.filterwarnings("ignore")
from nltk.corpus.reader.wordnet import WordNetCorpusReader  # noqa: E402

AUXILIARIES = {"am", "are", "is", "was", "were", "been", "being", "has", "had", "having", "does", "did",
               "done", "doing"}
KNOWN = {"anabases", "arses", "bitted", "bitting", "fortes", "involucra", "sulphuretted", "sulphuretting"}

# wordnet-base has no "lexnames" file, which the reader wants: one line per lexicographer file.
root = tempfile.mkdtemp()
atexit.register(shutil.rmtree, root, True)
for name in os.listdir("/usr/share/wordnet"):
    os.symlink(os.path.join("/usr/share/wordnet", name), os.path.join(root, name))
with open(os.path.join(root, "lexnames"), "w") as f:
    for i in range(45):
        f.write("%02d\tlex.%d\t1\n" % (i, i))
wn = WordNetCorpusReader(root, None)

with open(sys.argv[1], "rb") as f:
    data = f.read()
if not data.startswith(b"\xef\xbb\xbf"):
    sys.exit("no byte-order mark")
lines = data[3:].decode("utf-8").split("\r\n")
if lines[-1] != "":
    sys.exit("the last line does not end with CR LF")
lines = lines[:-1]
if not (lines[0].startswith("[") and lines[-1] == "[END]"):
    sys.exit("the bracketed first and last lines are missing")
lines = lines[1:-1]
if lines != sorted(lines, key=lambda l: (l.lower(), l)):
    sys.exit("not sorted")
differences = []
for line in lines:
    form, lemma = line.split("=")
    if form in AUXILIARIES or form in KNOWN or form.endswith("ied"):
        continue
    found = set()
    for pos in "nvar":
        found.update(wn._morphy(form, pos))
    if lemma not in found:
        differences.append("%s=%s (morphy: %s)" % (form, lemma, ", ".join(sorted(found)) or "nothing"))
if differences:
    print("\n".join(differences[:50]))
    sys.exit(1)
print("ok", len(lines))
