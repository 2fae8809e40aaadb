#!/usr/bin/python3
"""Writes the English lemmatization list "English.lem" from Debian's wordnet-base.

Each line between a bracketed first and last line is "form=lemma" (UTF-8 with a byte-order mark, CR LF),
sorted without regard to case. Entries come
from WordNet's exception lists (irregular forms, doubled consonants) and from the regular inflections of
its one-word noun and verb lemmas: plurals and third persons (-s, -es, -ies), past forms (-ed, -d, -ied)
and present participles (-ing, a final e dropped), of lemmas longer than two letters. Where spellings meet, a listed irregular form wins over
a regular one and a verb's form over a noun's plural; the forms of BE, HAVE and DO are always listed.
The list stays conservative: a form that is itself a WordNet lemma as a noun or a verb (NEWS, BUILDING,
FOUND) is never mapped, an exception whose lemma WordNet does not list with the part of speech is left out, and a form two lemmas share is left out.
"""
import argparse
import os
import re
import sys

WORDNET = "/usr/share/wordnet"
WORD = re.compile(r"^[a-z]+$")
VOWELS = set("aeiou")
AUXILIARIES = {
    "am": "be", "are": "be", "is": "be", "was": "be", "were": "be", "been": "be", "being": "be",
    "has": "have", "had": "have", "having": "have", "does": "do", "did": "do", "done": "do", "doing": "do",
}


def lemmas(pos):
    """The one-word lemmas of the index file of one part of speech."""
    out = set()
    with open(os.path.join(WORDNET, "index." + pos), encoding="utf-8", errors="replace") as f:
        for line in f:
            if line.startswith(" "):
                continue
            word = line.split(" ", 1)[0]
            if WORD.match(word):
                out.add(word)
    return out


def plural(w):
    if w.endswith(("s", "x", "z", "ch", "sh")):
        return w + "es"
    if len(w) > 1 and w.endswith("y") and w[-2] not in VOWELS:
        return w[:-1] + "ies"
    return w + "s"


def third_person(w):
    if len(w) > 1 and w.endswith("o") and w[-2] not in VOWELS:
        return w + "es"
    return plural(w)


def past(w):
    if w.endswith("e"):
        return w + "d"
    if len(w) > 1 and w.endswith("y") and w[-2] not in VOWELS:
        return w[:-1] + "ied"
    return w + "ed"


def participle(w):
    if w.endswith("e") and not w.endswith(("ee", "ye", "oe")) and len(w) > 2:
        return w[:-1] + "ing"
    if w.endswith("ie"):
        return w[:-2] + "ying"
    return w + "ing"


def build():
    nouns, verbs, adjs, advs = lemmas("noun"), lemmas("verb"), lemmas("adj"), lemmas("adv")
    irregular, verb_forms, candidates = {}, {}, {}

    by_pos = {"noun": nouns, "verb": verbs, "adj": adjs, "adv": advs}

    def offer(form, lemma, into):
        if form == lemma or not WORD.match(form) or form in nouns or form in verbs:
            return
        into.setdefault(form, set()).add(lemma)

    for name in ("noun", "verb", "adj", "adv"):
        with open(os.path.join(WORDNET, name + ".exc"), encoding="utf-8", errors="replace") as f:
            for line in f:
                parts = line.split()
                if len(parts) >= 2 and parts[1] in by_pos[name]:
                    offer(parts[0], parts[1], irregular)

    def offer_regular(form, lemma):
        # HIS, ITS, US and AS are no plurals of HI, IT, U and A.
        if len(lemma) > 2:
            offer(form, lemma, candidates)

    for w in nouns:
        offer_regular(plural(w), w)
    for w in verbs:
        if len(w) > 2:
            for form in (third_person(w), past(w), participle(w)):
                offer(form, w, verb_forms)
    # A listed irregular form wins over a regular one of the same spelling, and a verb's form over a noun's
    # plural (DOES is DO, not DOE).
    candidates.update(verb_forms)
    candidates.update(irregular)
    # The auxiliaries, even where a rare noun spells them (AM, ARE).
    for form, lemma in AUXILIARIES.items():
        candidates[form] = {lemma}
    entries = [(form, next(iter(ls))) for form, ls in candidates.items() if len(ls) == 1]
    entries.sort(key=lambda e: (e[0].lower(), e[0]))
    return entries


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("output")
    args = parser.parse_args()
    if not os.path.isdir(WORDNET):
        sys.exit("wordnet-base is not installed (%s is missing)" % WORDNET)
    entries = build()
    os.makedirs(os.path.dirname(os.path.abspath(args.output)), exist_ok=True)
    temp = args.output + ".new"
    with open(temp, "w", encoding="utf-8-sig", newline="\r\n") as f:
        # A text list starts with a bracketed line and ends with one, which readers of the entries skip.
        f.write("[ENGLISH WORDNET]\n")
        for form, lemma in entries:
            f.write("%s=%s\n" % (form, lemma))
        f.write("[END]\n")
    os.replace(temp, args.output)


if __name__ == "__main__":
    main()
