# Reads Debian's wordnet-base through python3-nltk for the lexical database tests: argv[1] the WordNet folder,
# argv[2] words (comma-separated) whose glosses by part of speech, synonyms and antonyms are printed,
# argv[3] inflected words whose base forms morphy finds. Prints JSON. nltk needs a "lexnames" file, which
# wordnet-base lacks: the folder is mirrored with one.
import sys, os, json, tempfile, atexit, shutil
from nltk.corpus.reader.wordnet import WordNetCorpusReader
CATS = """adj.all adj.pert adv.all noun.Tops noun.act noun.animal noun.artifact noun.attribute noun.body noun.cognition noun.communication noun.event noun.feeling noun.food noun.group noun.location noun.motive noun.object noun.person noun.phenomenon noun.plant noun.possession noun.process noun.quantity noun.relation noun.shape noun.state noun.substance noun.time verb.body verb.change verb.cognition verb.communication verb.competition verb.consumption verb.contact verb.creation verb.emotion verb.motion verb.perception verb.possession verb.social verb.stative verb.weather adj.ppl""".split()
src = sys.argv[1]
d = tempfile.mkdtemp()
atexit.register(shutil.rmtree, d, True)
for f in os.listdir(src):
    os.symlink(os.path.join(src, f), os.path.join(d, f))
with open(os.path.join(d, "lexnames"), "w") as fp:
    for i, c in enumerate(CATS):
        fp.write("%02d\t%s\t%d\n" % (i, c, {"adj": 3, "adv": 4, "noun": 1, "verb": 2}[c.split(".")[0]]))
wn = WordNetCorpusReader(d, None)
POS = {"n": 0, "v": 1, "a": 2, "s": 2, "r": 3}
out = {"words": {}, "morphy": {}}
def name(l): return l.name().replace("_", " ")
# nltk takes the quoted examples out of a gloss but leaves the attribution some carry after the quotes
# and the separators between them ("cause; ; ; - Campaign song for..."): the definition is its parts that
# hold words.
def definition(s):
    parts = [p.strip() for p in s.definition().split(";")]
    return "; ".join(p for p in parts if p and not p.startswith("-"))
for w in sys.argv[2].split(","):
    key = w.lower().replace(" ", "_")
    syns = [s for s in wn.synsets(key) if any(l.name().lower() == key for l in s.lemmas())]
    glosses = {}
    for s in syns:
        glosses.setdefault(str(POS[s.pos()]), []).append(definition(s))
    synonyms = sorted({name(l).lower() for s in syns for l in s.lemmas() if l.name().lower() != key})
    antonyms = sorted({name(a).lower() for s in syns for l in s.lemmas() if l.name().lower() == key for a in l.antonyms()})
    out["words"][w] = {"glosses": glosses, "synonyms": synonyms, "antonyms": antonyms}
for w in sys.argv[3].split(","):
    bases = set()
    for p in "nva":
        for f in wn._morphy(w, p):
            if f != w:
                bases.add("%d %s" % (POS[p], f.replace("_", " ")))
    out["morphy"][w] = sorted(bases)
print(json.dumps(out))
