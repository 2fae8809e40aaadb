#!/usr/bin/python3
"""Checks the clustering's work files against independent tools. Argument: a JSON file naming a unit-by-item
table and the work folders of one keyword clustering per index, a second-order clustering and a case
clustering. Prints OK, or each difference found.

- CROSSDAT.2 is read with struct: 4 + 8 (n^2 + 1) bytes, record 0 empty; first order: the co-occurrence
  count in the count field (units per item on the diagonal) and the index in the value field; second
  order: 1 in every count field; cases: 1 where the cosine is not 0, else 0.
- Jaccard and Sorensen are 1 - scipy's jaccard and dice distances of the binary columns, adjusted phi is
  numpy's correlation of the binary columns, the cosine of frequencies sklearn's cosine_similarity of the
  columns, case similarities sklearn's cosine_similarity of the IDF-weighted rows (log10(N / cases)),
  and the second order numpy's cosine of two first-order rows without columns i and j.
- The text files hold the lines their layout gives."""
import json
import os
import struct
import sys

import numpy as np
from scipy.spatial.distance import dice, jaccard
from sklearn.metrics.pairwise import cosine_similarity

problems = []


def check(condition, text):
    if not condition:
        problems.append(text)


def read_records(path, n):
    data = open(path, "rb").read()
    check(len(data) == 4 + 8 * (n * n + 1), f"{path}: {len(data)} bytes for {n} items")
    (count,) = struct.unpack_from("<i", data, 0)
    check(count == n * n + 1, f"{path}: record count {count}")
    check(data[4:12] == b"\0" * 8, f"{path}: record 0 is not empty")
    counts = np.zeros((n, n), dtype=np.int64)
    values = np.zeros((n, n), dtype=np.float64)
    for i in range(n):
        for j in range(n):
            c, v = struct.unpack_from("<if", data, 4 + 8 * (i * n + j + 1))
            counts[i, j] = c
            values[i, j] = v
    return counts, values


def lines(path):
    text = open(path, "rb").read().decode("utf-8")
    check(text.endswith("\r\n"), f"{path}: does not end with CR LF")
    check("\n" not in text.replace("\r\n", ""), f"{path}: a line end other than CR LF")
    return text.split("\r\n")[:-1]


def close(a, b, tolerance, what):
    diff = np.abs(a - b)
    if np.nanmax(diff) > tolerance:
        i, j = np.unravel_index(np.nanargmax(diff), diff.shape)
        problems.append(f"{what}: ({i + 1}, {j + 1}) is {a[i, j]!r}, expected {b[i, j]!r}")


def check_text_files(folder, labels, matrix_files):
    n = len(labels)
    item_list = lines(os.path.join(folder, "CROSSDAT.1"))
    check(item_list == [str(n)] + labels, f"{folder}: CROSSDAT.1 is {item_list[:5]}...")
    clusters = lines(os.path.join(folder, "DATA.CLU"))
    check(len(clusters) == 2 * n, f"{folder}: DATA.CLU has {len(clusters)} lines")
    check(clusters[0] == str(n) and sorted(clusters[1:n + 1]) == sorted(labels), f"{folder}: DATA.CLU labels")
    for line in clusters[n + 1:]:
        left, right = line.split(" ")
        check(1 <= int(left) < int(right) <= n, f"{folder}: DATA.CLU merge {line}")
    schedule = lines(os.path.join(folder, "VERBARIX.CL3"))
    check(len(schedule) == n - 1, f"{folder}: VERBARIX.CL3 has {len(schedule)} lines")
    for line in schedule:
        fields = line.split("\t")
        check(len(fields) == 3 and fields[0] in labels and fields[1] in labels, f"{folder}: schedule line {line}")
        check(len(fields[2].split(".")[-1]) == 4, f"{folder}: level {fields[2]}")
    results = []
    for name in matrix_files:
        rows = lines(os.path.join(folder, name))
        check(len(rows) == n, f"{folder}/{name}: {len(rows)} lines")
        m = []
        for row in rows:
            check(row.startswith("\t"), f"{folder}/{name}: a line without its leading tab")
            cells = row.split("\t")[1:]
            check(len(cells) == n and all(len(c.split(".")[-1]) == 3 for c in cells), f"{folder}/{name}: {row[:40]}")
            m.append([float(c) for c in cells])
        results.append(np.array(m))
    return results


def main():
    spec = json.load(open(sys.argv[1]))
    table = np.array(spec["table"], dtype=np.float64)
    labels = spec["labels"]
    units, n = table.shape
    binary = table > 0
    a = binary.T.astype(np.int64) @ binary.astype(np.int64)

    expected = {
        "jaccard": np.array([[1 - jaccard(binary[:, i], binary[:, j]) for j in range(n)] for i in range(n)]),
        "sorensen": np.array([[1 - dice(binary[:, i], binary[:, j]) for j in range(n)] for i in range(n)]),
        "phi": np.corrcoef(binary.T.astype(np.float64)),
        "cosine": cosine_similarity(table.T),
    }
    tolerance = {"jaccard": 2e-6, "sorensen": 2e-6, "phi": 2e-6, "cosine": 1e-4}
    off = ~np.eye(n, dtype=bool)
    jaccard_values = None
    for name, folder in spec["keywords"].items():
        counts, values = read_records(os.path.join(folder, "CROSSDAT.2"), n)
        if name == "cosine":
            check(np.all(np.diag(counts) == 100000000), f"{name}: diagonal counts {np.diag(counts)[:4]}")
        else:
            check(np.array_equal(counts, a), f"{name}: counts differ from the co-occurrence counts")
        check(np.all(np.diag(values) == 1.0), f"{name}: diagonal values")
        close(np.where(off, values, 1.0), np.where(off, expected[name], 1.0), tolerance[name], name)
        crosstab1, crosstab2 = check_text_files(folder, labels, ["Crosstab1.txt", "Crosstab2.txt"])
        if name != "cosine":
            close(crosstab1, a.astype(np.float64), 0, f"{name}: Crosstab1.txt")
            close(np.where(off, crosstab2, 0), np.where(off, values, 0), 6e-4, f"{name}: Crosstab2.txt")
            close(np.diag(crosstab2)[None, :], np.diag(a)[None, :].astype(np.float64), 0, f"{name}: Crosstab2 diagonal")
        if name == "jaccard":
            jaccard_values = np.where(off, values, np.diag(a)[:, None] * np.eye(n))

    # Second order: the cosine of the first-order (Jaccard) rows without columns i and j.
    counts, values = read_records(os.path.join(spec["second"], "CROSSDAT.2"), n)
    check(np.all(counts == 1), "second order: count fields are not all 1")
    second = np.eye(n)
    for i in range(n):
        for j in range(n):
            if i != j:
                keep = [k for k in range(n) if k not in (i, j)]
                x, y = jaccard_values[i, keep], jaccard_values[j, keep]
                d = np.sqrt((x @ x) * (y @ y))
                second[i, j] = (x @ y) / d if d else 0.0
    close(values, second, 1e-5, "second order")
    check_text_files(spec["second"], labels, [])

    # Cases: the rows weighted by log10(N / cases); a word in every case weighs 0.
    case_table = np.array(spec["cases"]["table"], dtype=np.float64)
    cases, words = case_table.shape
    document_frequency = (case_table > 0).sum(axis=0)
    weights = np.log10(cases / document_frequency)
    expected_cases = cosine_similarity(case_table * weights)
    np.fill_diagonal(expected_cases, 1.0)
    counts, values = read_records(os.path.join(spec["cases"]["folder"], "CROSSDAT.2"), cases)
    close(values, expected_cases, 2e-6, "cases")
    check(np.array_equal(counts, (values != 0).astype(np.int64)), "cases: count fields are not 1 exactly where the cosine is")
    check_text_files(spec["cases"]["folder"], spec["cases"]["labels"], [])

    print("OK" if not problems else "\n".join(problems))


main()
