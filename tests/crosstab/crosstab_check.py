# Independent check of crosstabs: recomputes from the raw data, with pandas, numpy, scipy and
# statsmodels, what the crosstab computed, and prints one line per difference (or "OK").
#
# Input: a JSON file written by the tests. Either "cases" and "hits" are given (synthetic data: each
# analysed case's values, words and weight, and each item's weighted count per case), or "package"
# names a project whose table is read here with python3-dbf (the words of the documents counted by
# splitting them, the values taken from the fields, the cases matched by their record numbers); with
# "runHits" and "caseWords" the words are the run's own (item, case) counts instead.
# "tables" holds what the crosstab showed: its columns, counts, displayed values and row statistics;
# "caseLevel" the statistics over the individual cases.
import json
import math
import os
import re
import sys
import tempfile
import zipfile

import numpy as np
import pandas as pd
from scipy import special, stats

data = json.load(open(sys.argv[1]))
problems = []


def close(a, b, rel=1e-6, absolute=1e-9):
    if a is None or b is None:
        return a is None and b is None
    if isinstance(a, float) and math.isnan(a):
        return isinstance(b, float) and math.isnan(b)
    return abs(a - b) <= max(absolute, rel * max(abs(a), abs(b)))


def report(what, ours, expected):
    problems.append(f'{what}: ours {ours!r}, expected {expected!r}')


def half_up(v):
    return math.floor(v + 0.5)


# ---- The cases and the items' counts per case

def text_of(v):
    # A memo held as binary comes as bytes: UTF-8, else Windows-1252, as the program reads it.
    if isinstance(v, bytes):
        try:
            return v.decode('utf-8')
        except UnicodeDecodeError:
            return v.decode('cp1252', 'replace')
    return v or ''


def from_package(spec):
    folder = tempfile.mkdtemp()
    with zipfile.ZipFile(spec['path']) as z:
        z.extractall(folder)
    import dbf
    name = [n for n in os.listdir(folder) if n.upper().endswith('.DBF')][0]
    table = dbf.Table(os.path.join(folder, name))
    table.open(dbf.READ_ONLY)
    docs = spec['documents']
    weight_field = spec.get('weight')
    rows = {}
    for position, rec in enumerate(table, start=1):
        values = {}
        for field in spec['fields']:
            v = rec[field.lower()]
            if isinstance(v, str):
                v = v.strip()
            values[field] = v
        words = [re.findall(r'[A-Za-z]+', text_of(rec[d.lower()])) for d in docs]
        rows[position] = (values, [[w.upper() for w in ws] for ws in words],
                          float(rec[weight_field.lower()]) if weight_field else 1.0)
    table.close()
    return rows


items = data['items']
item_index = {t: i for i, t in enumerate(items)}
if 'package' in data:
    spec = data['package']
    raw = from_package(spec)
    cases = []
    doc_hits = []  # (case position, item, document variable from 1, weighted count)
    hits = []
    run_hits = data.get('runHits')
    for position, record in enumerate(data['records']):
        values, words, weight = raw[record]
        if run_hits is not None:
            # The words as the run counted them (the text engine's word rules are checked by its own
            # tests); the values come from the table here.
            cases.append({'record': record, 'values': values, 'weight': weight,
                          'words': data['caseWords'][position], 'tokens': None})
            continue
        counts = {}
        total = 0
        for d, ws in enumerate(words, start=1):
            total += len(ws)
            per_doc = {}
            for w in ws:
                if w in item_index:
                    per_doc[w] = per_doc.get(w, 0) + 1
            for w, n in per_doc.items():
                doc_hits.append((position, item_index[w], d, n * weight))
                counts[w] = counts.get(w, 0) + n
        for w, n in counts.items():
            hits.append((position, item_index[w], n * weight))
        cases.append({'record': record, 'values': values, 'weight': weight, 'words': total * weight,
                      'tokens': [len(ws) for ws in words]})
    if run_hits is not None:
        hits = [tuple(h) for h in run_hits]
else:
    cases = data['cases']
    hits = [tuple(h) for h in data['hits']]
    doc_hits = [tuple(h) for h in data.get('docHits', [])]

n_cases = len(cases)
n_items = len(items)
freq = np.zeros((n_cases, n_items))
for position, item, weight in hits:
    freq[position, item] += weight
occurs = (freq > 0).astype(float)
words = np.array([c['words'] for c in cases], dtype=float)
total_tokens = data.get('totalTokens', float(words.sum()))

# The run's own totals against ours.
row_freq = freq.sum(axis=0)
row_cases = occurs.sum(axis=0)
for i, t in enumerate(items):
    if not close(data['rowTotals']['frequency'][i], row_freq[i]):
        report(f'frequency of {t}', data['rowTotals']['frequency'][i], row_freq[i])
    if not close(data['rowTotals']['cases'][i], row_cases[i]):
        report(f'cases of {t}', data['rowTotals']['cases'][i], row_cases[i])


def value_text(case, field, period=None):
    v = case['values'][field]
    if v is None or v == '':
        return '-9'
    if period == 'month':
        return str(v.month)
    if period == 'monthyear':
        return str(v.year * 100 + v.month)
    if period == 'year':
        return str(v.year)
    if isinstance(v, float) and v.is_integer():
        return str(int(v))
    return str(v)


def column_of(case, table):
    kind = table['kind']
    if kind == 'variable':
        return value_text(case, table['field'], table.get('period'))
    if kind == 'combination':
        return value_text(case, table['fields'][0], table.get('periods', [None, None])[0]) + '\t' + \
            value_text(case, table['fields'][1], table.get('periods', [None, None])[1])
    if kind == 'case':
        return str(case['record'])
    return None


def check_table(table):
    name = table['name']
    what = table['what']
    keys = [c['key'] if table['kind'] != 'combination' else '\t'.join(c['key'].split('\t')[:2])
            for c in table['columns']]
    counts = np.array(table['counts'], dtype=float).reshape(n_items, len(keys))
    if table['kind'] == 'documents':
        expected = np.zeros((n_items, len(keys)))
        for position, item, d, weight in doc_hits:
            expected[item, d - 1] += 1 if what == 1 else weight
        col_cases = np.full(len(keys), float(n_cases))
        col_tokens = np.array([sum(c['tokens'][d] for c in cases) for d in range(len(keys))], dtype=float)
    else:
        frame = pd.DataFrame(freq if what == 0 else occurs, columns=items)
        frame['key'] = [column_of(c, table) for c in cases]
        # Case and combination columns count the cases' rounded words, value columns the words themselves.
        frame['words'] = [half_up(w) for w in words] if table['kind'] in ('case', 'combination') else words
        grouped = frame.groupby('key')
        sums = grouped[items].sum()
        sizes = grouped.size()
        tokens = grouped['words'].sum()
        if sorted(sums.index) != sorted(keys):
            report(f'{name}: columns', sorted(keys), sorted(sums.index))
            return
        expected = sums.loc[keys].to_numpy().T
        col_cases = sizes.loc[keys].to_numpy(dtype=float)
        col_tokens = tokens.loc[keys].to_numpy(dtype=float)
        for c, key in enumerate(keys):
            if not close(table['columns'][c]['cases'], col_cases[c]):
                report(f'{name}: cases of column {key!r}', table['columns'][c]['cases'], col_cases[c])
            if not close(table['columns'][c]['tokens'], col_tokens[c]):
                report(f'{name}: tokens of column {key!r}', table['columns'][c]['tokens'], col_tokens[c])
    if table['kind'] == 'documents':
        for c in range(len(keys)):
            if not close(table['columns'][c]['tokens'], col_tokens[c]):
                report(f'{name}: tokens of document variable {c + 1}', table['columns'][c]['tokens'], col_tokens[c])
    bad = np.argwhere(~np.isclose(counts, expected, rtol=1e-9, atol=1e-9))
    for i, c in bad[:10]:
        report(f'{name}: count of {items[i]} in {keys[c]!r}', counts[i, c], expected[i, c])

    # Displayed values.
    p_rows = row_freq if what == 0 else row_cases
    n = float(n_cases)
    w_cases = np.rint(np.array([c['cases'] for c in table['columns']]))
    w_tokens = np.rint(np.array([c['tokens'] for c in table['columns']]))
    displays = table.get('displays', {})
    with np.errstate(divide='ignore', invalid='ignore'):
        expected_displays = {
            '1': expected / np.rint(expected).sum(axis=1, keepdims=True) * 100,
            '2': expected / expected.sum(axis=0, keepdims=True) * 100,
            '3': expected / expected.sum() * 100,
            '4': expected / n * 100 if what == 1 else expected / np.array([c['tokens'] for c in table['columns']]) * 10000,
            '5': expected / w_cases * 100,
        }
        w = w_cases if what == 1 else w_tokens
        e = w / (n if what == 1 else total_tokens) * p_rows[:, None]
        expected_displays['7'] = (expected - e) / np.sqrt(e)
        expected_displays['8'] = (expected - e) / np.sqrt(e * (1 - e / p_rows[:, None]) * (1 - e / w))
        if what == 1 and table['kind'] != 'documents':
            # statsmodels on each item's table of present and absent cases (the document variables'
            # columns share their cases, so they make no such table).
            import statsmodels.api as sm
            std = np.full(expected.shape, np.nan)
            adj = np.full(expected.shape, np.nan)
            for i in range(n_items):
                t = np.vstack([expected[i], w_cases - expected[i]])
                if (t.sum(axis=1) == 0).any():
                    continue
                tab = sm.stats.Table(t, shift_zeros=False)
                std[i] = tab.resid_pearson[0]
                adj[i] = tab.standardized_resids[0]
            expected_displays['7s'] = std
            expected_displays['8s'] = adj
    for d, ours in displays.items():
        ours = np.array(ours, dtype=float).reshape(n_items, len(keys))
        for key in [d, d + 's']:
            if key not in expected_displays:
                continue
            exp = expected_displays[key]
            mask = np.isfinite(exp) & np.isfinite(ours)
            bad = np.argwhere(mask & ~np.isclose(ours, exp, rtol=1e-9, atol=1e-9))
            for i, c in bad[:5]:
                report(f'{name}: display {key} of {items[i]} in {keys[c]!r}', ours[i, c], exp[i, c])

    # Chi-square and likelihood ratio.
    for s, lam in (('1', 'pearson'), ('2', 'log-likelihood')):
        if s not in table.get('stats', {}) or (what == 1 and table['kind'] == 'documents'):
            continue
        for i in range(n_items):
            ours_v, ours_p = table['stats'][s][i]
            if what == 1:
                t = np.vstack([expected[i], w_cases - expected[i]])
                keep = w_cases > 0
                t = t[:, keep]
                if (t.sum(axis=1) == 0).any() or t.shape[1] < 2:
                    continue
                v, p, dof, _ = stats.chi2_contingency(t, correction=False, lambda_=lam)
            else:
                keep = w_tokens > 0
                f_obs = expected[i][keep]
                f_exp = w_tokens[keep] / total_tokens * p_rows[i]
                try:
                    v, p = stats.power_divergence(f_obs, f_exp, lambda_=lam)
                except ValueError:
                    # Rounded token counts of weighted cases need not add up to the row: the same
                    # sums written out.
                    if lam == 'pearson':
                        v = float(((f_obs - f_exp) ** 2 / f_exp).sum())
                    else:
                        v = float(2 * (special.xlogy(f_obs, f_obs / f_exp)).sum())
                    p = stats.chi2.sf(v, len(f_obs) - 1)
            if not close(ours_v, v) or not close(ours_p, p, rel=1e-6, absolute=1e-12):
                report(f'{name}: statistic {s} of {items[i]}', (ours_v, ours_p), (v, p))


def pairs(x, y):
    # Concordant, discordant, ties on x, on y, by the plain double loop.
    dx = np.sign(x[:, None] - x[None, :])
    dy = np.sign(y[:, None] - y[None, :])
    upper = np.triu(np.ones_like(dx, dtype=bool), 1)
    prod = (dx * dy)[upper]
    c = float((prod > 0).sum())
    d = float((prod < 0).sum())
    tx = float((dx[upper] == 0).sum())
    ty = float((dy[upper] == 0).sum())
    return c, d, tx, ty


def check_case_level(spec):
    what = spec['what']
    xs = []
    keep = []
    for position, case in enumerate(cases):
        v = case['values'][spec['field']] if 'values' in case else None
        if 'x' in case:
            v = case['x']
        if spec.get('missing') is not None and v == spec['missing']:
            v = None
        if v is None or v == '':
            continue
        keep.append(position)
        xs.append(float(v))
    x = np.array(xs)
    if spec.get('expectedCases') is not None and len(x) != spec['expectedCases']:
        report('cases used', len(x), spec['expectedCases'])
    if spec.get('casesUsed') is not None and spec['casesUsed'] != len(x):
        report('cases used by the crosstab', spec['casesUsed'], len(x))
    for i, item in enumerate(items):
        y = (occurs if what == 1 else freq)[keep, i].astype(float)
        if spec.get('relative') and what == 0:
            wds = np.array([cases[p]['words'] for p in keep], dtype=float)
            wds = np.array([half_up(v) for v in wds])
            y = np.where(wds > 0, y / np.where(wds > 0, wds, 1), y)
        xr = np.rint(x)
        yr = np.rint(y * 10000)
        expected = {}
        groups = [y[x == g] for g in np.unique(x)]
        if len(groups) > 1:
            f, p = stats.f_oneway(*groups)
            expected['3'] = (f, p)
        c, d, tx, ty = pairs(xr, yr)
        m = len(x) * (len(x) - 1) / 2
        s = c - d
        if c + d > 0:
            expected['4'] = (s / m, None)
            expected['5'] = (stats.kendalltau(xr, yr).correlation, None)
            expected['6'] = (stats.kendalltau(xr, yr, variant='c').correlation, None)
            expected['7'] = (s / (((m - tx) + (m - ty)) / 2), None)
            expected['8'] = (stats.somersd(xr, yr).statistic, None)
            expected['9'] = (stats.somersd(yr, xr).statistic, None)
            expected['10'] = (s / (c + d), None)
        if np.std(y) > 0 and np.std(x) > 0:
            rho = stats.spearmanr(x, y)
            expected['11'] = (rho.correlation, rho.pvalue / 2)
            r = stats.pearsonr(x, y)
            expected['12'] = (r[0], r[1] / 2)
        for key, results in spec['stats'].items():
            ours_v, ours_p = results[i]
            if key not in expected:
                if ours_v is not None:
                    report(f'case statistic {key} of {item} should be empty', ours_v, None)
                continue
            v, p = expected[key]
            if v is not None and math.isnan(v):
                v, p = None, None
            if not close(ours_v, v, rel=1e-7):
                report(f'case statistic {key} of {item}', ours_v, v)
            if p is not None and not close(ours_p, p, rel=1e-6, absolute=1e-12):
                report(f'probability {key} of {item}', ours_p, p)


def check_comparison(spec):
    # Per value (or period) of the field: the items' hits summed, the cases with a hit, the words and
    # the cases; the keys in display order (numbers ascending, anything else last); the chart panel's
    # four statistics: cases with a hit, their percent of the cases, the hits, hits per 10,000 words.
    field, period = spec['field'], spec.get('period')
    name = f"{field} {period or ''}".strip()
    columns = [item_index[t] for t in spec['items']]
    frame = pd.DataFrame({'hits': freq[:, columns].sum(axis=1), 'words': words,
                          'key': [value_text(c, field, period) for c in cases]})
    frame['hit'] = (frame['hits'] > 0).astype(float)
    grouped = frame.groupby('key').agg(hits=('hits', 'sum'), hitCases=('hit', 'sum'), words=('words', 'sum'),
                                       cases=('hits', 'size'))
    # A case without a value ('-9' here) is not one of the variable's values.
    expected_keys = [k for k in grouped.index if k != '-9']

    def order(key):
        try:
            return (float(key), '')
        except ValueError:
            return (2147483647.0, key)

    expected_keys.sort(key=order)
    ours = spec['tabulated']
    if [p['key'] for p in ours] != expected_keys:
        report(f'{name}: keys in order', [p['key'] for p in ours], expected_keys)
        return
    for p in ours:
        row = grouped.loc[p['key']]
        for what in ('hits', 'hitCases', 'words', 'cases'):
            if not close(p[what], float(row[what])):
                report(f'{name}: {what} of {p["key"]!r}', p[what], float(row[what]))
    rows = grouped.loc[expected_keys]
    w, n = np.rint(rows['words'].to_numpy()), np.rint(rows['cases'].to_numpy())
    with np.errstate(divide='ignore', invalid='ignore'):
        statistics = [rows['hitCases'].to_numpy(), np.where(n < 1, 0, rows['hitCases'].to_numpy() / n * 100),
                      rows['hits'].to_numpy(), np.where(w < 1, 0, rows['hits'].to_numpy() / w * 10000)]
    for s, panel in enumerate(spec['panel']):
        if panel['keys'] != expected_keys:
            report(f'{name}: panel keys for statistic {s}', panel['keys'], expected_keys)
            continue
        for k, (a, b) in enumerate(zip(panel['values'], statistics[s])):
            if not close(a, float(b)):
                report(f'{name}: statistic {s} of {expected_keys[k]!r}', a, float(b))


for t in data.get('tables', []):
    check_table(t)
for spec in data.get('caseLevel', []):
    check_case_level(spec)
for spec in data.get('comparisons', []):
    check_comparison(spec)

if problems:
    print('\n'.join(problems[:60]))
    print(f'{len(problems)} differences')
else:
    print('OK')
