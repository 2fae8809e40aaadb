#!/usr/bin/env python3
"""Writes the English synonym file "English.Ths" from Debian's wordnet-base.

Synonyms of a word are the other words of each WordNet synset holding it. Record numbers are 16-bit
counts of 6-byte units, so every record must start at or below byte 393,210: the words with the
highest sense-tag counts (cntlist.rev) are kept, as many as fit, and each keeps only synonyms that are
kept words, the most used first.

File layout (little-endian):
  banner text ended by byte 26; signature 0xFE09; 26 x 26 16-bit record numbers (the search start of
  each two-letter prefix); zero bytes up to a multiple of 6; then the word records, sorted by word
  (byte order), each at a multiple of 6:
    L (1 byte), the packed word (L bytes), N (1 byte), a reserved 0, N 16-bit record numbers of the
    synonyms, then zero padding so that the next record starts at p + 6 * (floor((3 + L + 2N) / 6) + 1).
  Packed words are capitals; bytes 128-252 stand for the letter groups of GROUPS.

Usage: make_thesaurus.py OUTPUT [WORDNET_FOLDER]
"""
import bisect
import collections
import functools
import os
import struct
import sys

GROUPS = [
    "ATIO", "TION", "INGS", "FIED", "ABLE", "NESS", "LESS", "MENT",
    "SIVE", "TIVE", "ANCE", "IBLE", "IOUS", "ENCE", "TING", "[TO ",
    "RATI", "PRES", "OVER", "NATI", "NTER", "CONT", "STRA", "INTE",
    "EMEN", "COMP", "CTIO", "IST", "ISM", "ING", "ERS", "ERE",
    "TIC", "TER", "FUL", "OUS", "ATE", "ITY", "TED", "BLE",
    "IZE", "TRY", "IFY", "ITE", "NCE", "ENT", "ANT", "ACK",
    "IVE", "AVE", "ERY", "URE", "INE", "AND", "ISH", "EVE",
    "OMP", "ION", "ESS", "IER", "ARY", "[A ", "ICE", "UCE",
    "ISE", "ES", "TS", "RS", "DS", "NS", "AS", "LL",
    "SS", "TT", "IL", "AR", "PP", "AT", "EL", "IN",
    "AI", "RD", "HE", "ER", "RE", "TH", "SH", "CH",
    "HT", "OO", "ED", "EE", "EA", "EI", "IE", "QU",
    "AL", "LY", "UN", "OU", "ET", "EN", "AN", "ON",
    "IC", "OR", "LE", "TY", "US", "CC", "MM", "TE",
    "OL", "LO", "BE", "DE", "LT", "TO", "IS", "TR",
    "CE", "ST", "IT", "ID", "DY",
]
assert len(GROUPS) == 125
MAX_WORD = 21
MAX_REFS = 255
LAST_RECORD_BYTE = 65535 * 6
BANNER = b"Verbarix English thesaurus, made from WordNet 3.0 (Princeton University).\r\n\x1a"


# The codes of the groups a word may be packed with, by their text; "[" groups are never packed.
GROUP_CODES = {group: code for code, group in enumerate(GROUPS) if group[0] != "["}
GROUP_LENGTHS = sorted({len(group) for group in GROUP_CODES}, reverse=True)


@functools.lru_cache(maxsize=None)
def pack(word):
    """Greedy longest-group packing; any packing unpacks to the same word. The groups are all different,
    so at each position the longest group that matches is the only one of its length."""
    out = bytearray()
    i = 0
    while i < len(word):
        for length in GROUP_LENGTHS:
            code = GROUP_CODES.get(word[i:i + length])
            if code is not None:
                out.append(128 + code)
                i += length
                break
        else:
            out.append(ord(word[i]))
            i += 1
    return bytes(out)


def read_wordnet(folder):
    counts = collections.Counter()
    with open(os.path.join(folder, "cntlist.rev"), encoding="latin-1") as f:
        for line in f:
            parts = line.split()
            if len(parts) == 3:
                counts[parts[0].split("%")[0]] += int(parts[2])
    synsets = []
    for pos in ("noun", "verb", "adj", "adv"):
        with open(os.path.join(folder, "data." + pos), encoding="latin-1") as f:
            for line in f:
                if line.startswith("  "):
                    continue
                fields = line.split()
                n = int(fields[3], 16)
                words = []
                for k in range(n):
                    w = fields[4 + 2 * k]
                    if w.endswith(")") and "(" in w:
                        w = w[: w.index("(")]
                    words.append(w.lower())
                synsets.append(words)
    return counts, synsets


def usable(word):
    up = word.replace("_", " ").upper()
    return (0 < len(up) <= MAX_WORD and "A" <= up[0] <= "Z" and all(32 <= ord(c) < 127 for c in up)
            and "[" not in up and "{" not in up), up


def build(counts, synsets):
    # Each word's synonyms in the order first met (a dict keeps the order and finds a word at once).
    synonyms = collections.defaultdict(dict)
    for words in synsets:
        for w in words:
            for s in words:
                if s != w:
                    synonyms[w].setdefault(s)
    forms = {}
    for w in synonyms:
        ok, up = usable(w)
        if ok:
            forms[w] = up
    # Most used first; ties by the word, so that the file does not depend on dictionary order.
    ranked = sorted(forms, key=lambda w: (-counts.get(w, 0), forms[w]))

    def layout(k):
        kept = set(ranked[:k])
        words = sorted({forms[w] for w in kept})
        by_form = collections.defaultdict(set)
        for w in kept:
            by_form[forms[w]].add(w)
        weight = {f: max(counts.get(w, 0) for w in ws) for f, ws in by_form.items()}
        refs = {}
        for form in words:
            seen = {}
            for w in sorted(by_form[form]):
                for s in synonyms[w]:
                    if s in kept and forms[s] != form:
                        seen.setdefault(forms[s])
            refs[form] = sorted(seen, key=lambda f: -weight[f])[:MAX_REFS]
        return words, refs

    # The size of the file when the k most used words are kept, without laying it out: a form is kept
    # from the rank of its most used word on, and refers to another form once a word of each, synonyms
    # of each other, are both kept.
    first = {}
    for rank, w in enumerate(ranked):
        first.setdefault(forms[w], rank)
    rank_of = {w: r for r, w in enumerate(ranked)}
    links = collections.defaultdict(dict)
    for w in ranked:
        form = forms[w]
        for s in synonyms[w]:
            if s in rank_of and forms[s] != form:
                needed = max(rank_of[w], rank_of[s])
                if needed < links[form].get(forms[s], len(ranked)):
                    links[form][forms[s]] = needed
    thresholds = {f: sorted(links[f].values()) for f in first}
    all_forms = sorted(first)

    start = len(BANNER) + 2 + 1352
    start += (-start) % 6
    packed = {f: len(pack(f)) for f in forms.values()}

    def size_ok(k):
        """Whether every record starts at or below the last byte a record number reaches."""
        pos = start
        for form in all_forms:
            if first[form] >= k:
                continue
            if pos > LAST_RECORD_BYTE:
                return False
            refs = min(MAX_REFS, bisect.bisect_left(thresholds[form], k))
            pos += 6 * ((3 + packed[form] + 2 * refs) // 6 + 1)
        return True

    lo, hi = 1, len(ranked)
    while lo < hi:
        mid = (lo + hi + 1) // 2
        if size_ok(mid):
            lo = mid
        else:
            hi = mid - 1
    return layout(lo), start


def write(path, words, refs, start):
    positions = {}
    pos = start
    for form in words:
        positions[form] = pos
        pos += 6 * ((3 + len(pack(form)) + 2 * len(refs[form])) // 6 + 1)
    index = []
    for i in range(26):
        for j in range(26):
            a, b = chr(65 + i), chr(65 + j)
            # A one-letter word is searched from the entry (letter, A): that entry starts at the letter.
            prefix = a if b == "A" else a + b
            k = bisect.bisect_left(words, prefix)
            first = positions[words[min(k, len(words) - 1)]]
            index.append(first // 6)
    out = bytearray(BANNER)
    out += struct.pack("<H", 0xFE09)
    out += struct.pack("<676H", *index)
    out += bytes(start - len(out))
    for form in words:
        assert len(out) == positions[form]
        packed = pack(form)
        record = bytes([len(packed)]) + packed + bytes([len(refs[form]), 0])
        record += struct.pack("<%dH" % len(refs[form]), *(positions[r] // 6 for r in refs[form]))
        record += bytes(6 * (len(record) // 6 + 1) - len(record))
        out += record
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(out)
    os.replace(tmp, path)
    return len(words)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    folder = sys.argv[2] if len(sys.argv) > 2 else "/usr/share/wordnet"
    if not os.path.exists(os.path.join(folder, "data.noun")):
        sys.exit("make_thesaurus: WordNet not found in %s (install wordnet-base)" % folder)
    counts, synsets = read_wordnet(folder)
    (words, refs), start = build(counts, synsets)
    n = write(sys.argv[1], words, refs, start)
    print("make_thesaurus: %d words written to %s" % (n, sys.argv[1]))


if __name__ == "__main__":
    main()
