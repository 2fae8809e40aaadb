# Independent check of the cluster charts: reads the project's table with python3-dbf, counts the cluster's
# words in each analysed case by splitting its documents, groups the cases by a variable's value (or its
# month and year) with pandas and compares the hits, cases with hits, words and cases of every value, and
# the charted statistic, with what the chart showed. Prints "OK" or one line per difference.
import json
import os
import re
import sys
import tempfile
import zipfile

import dbf
import pandas as pd

data = json.load(open(sys.argv[1]))
folder = tempfile.mkdtemp()
with zipfile.ZipFile(data['package']) as z:
    z.extractall(folder)
name = [n for n in os.listdir(folder) if n.upper().endswith('.DBF')][0]
table = dbf.Table(os.path.join(folder, name))
table.open(dbf.READ_ONLY)
items = set(data['items'])
fields = sorted({c['field'] for c in data['charts']})
rows = []
for record, rec in enumerate(table, start=1):
    words = []
    for d in data['documents']:
        v = rec[d.lower()]
        if isinstance(v, bytes):
            v = v.decode('utf-8', 'replace')
        words += [w.upper() for w in re.findall(r'[A-Za-z]+', v or '')]
    row = {'record': record, 'hits': sum(1 for w in words if w in items), 'words': len(words)}
    for f in fields:
        row[f] = rec[f.lower()]
    rows.append(row)
table.close()
frame = pd.DataFrame(rows)
frame = frame[frame['record'].isin(data['records'])].copy()
problems = []


def key_of(value, period):
    if period == 'monthyear':
        return str(value.year * 100 + value.month)
    if isinstance(value, float) and value.is_integer():
        return str(int(value))
    return str(value)


def close(a, b):
    return abs(a - b) <= 1e-6 * max(1.0, abs(a), abs(b))


for chart in data['charts']:
    period = chart.get('period')
    frame['key'] = [key_of(v, period) for v in frame[chart['field']]]
    grouped = frame.groupby('key').agg(hits=('hits', 'sum'), hitCases=('hits', lambda h: int((h > 0).sum())),
                                       words=('words', 'sum'), cases=('record', 'count'))
    ours = {p['key']: p for p in chart['points']}
    if set(ours) != set(grouped.index):
        problems.append(f"{chart['field']}: values {sorted(ours)} against {sorted(grouped.index)}")
        continue
    for key, expected in grouped.iterrows():
        for stat in ('hits', 'hitCases', 'words', 'cases'):
            if not close(ours[key][stat], float(expected[stat])):
                problems.append(f"{chart['field']} {key} {stat}: ours {ours[key][stat]}, expected {expected[stat]}")
        rate = expected['hits'] / expected['words'] * 10000 if expected['words'] else 0.0
        if not close(ours[key]['rate'], rate):
            problems.append(f"{chart['field']} {key} rate: ours {ours[key]['rate']}, expected {rate}")
print('\n'.join(problems) if problems else 'OK')
