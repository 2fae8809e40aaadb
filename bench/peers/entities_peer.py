#!/usr/bin/python3
"""The peer of the named-entity scan: runs of capitalised words found with re.finditer over the same
texts and counted. Prints "seconds <s> check <runs found 3 times or more> runs"."""
import collections
import os
import re
import sys
import time

folder = sys.argv[1]
texts = open(os.path.join(folder, 'texts.txt'), encoding='utf-8').read().split('\x1e')
pattern = re.compile(r"\b[A-Z][a-zA-Z]*(?:\s+[A-Z][a-zA-Z]*)*")
start = time.perf_counter()
names = collections.Counter()
for t in texts:
    for m in pattern.finditer(t):
        names[m.group()] += 1
frequent = [k for k, v in names.items() if v >= 3]
seconds = time.perf_counter() - start
print('seconds %.6f check %d runs' % (seconds, len(frequent)))
