#!/usr/bin/env python3
"""Lists the catch blocks that swallow a failure without saying why.

A catch block without a comment is listed when
- its body holds nothing but `return ...;`, `continue;`, `break;`, assignments that call nothing (a
  value put in place of the failed one, a flag set) or nothing at all ("swallows"), or
- its body substitutes a value or sets a flag (an assignment, or a return of a value, whatever it
  calls) and neither reports the failure (a call that tells the user, the log or the run's report),
  nor rethrows, nor hands the caught exception on ("substitutes").
Such a block neither tells, nor rethrows, nor says why nothing is lost. This is a guide for review,
not a gate: a block that returns an error result its caller reports is fine once a comment says so.

Usage: scripts/check_catches.py [folders or files...]   (default: src)
Prints file:line and the catch clause of each block, then the total.
"""

import os
import re
import sys

SUFFIXES = (".cpp", ".cc", ".cxx", ".h", ".hpp", ".hh", ".mm", ".c")


def blank_comments_and_literals(text):
    """Returns the code with comments and the contents of literals replaced by spaces (newlines kept),
    and the set of offsets that belong to a comment."""
    out = list(text)
    comment = bytearray(len(text))
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c == "/" and i + 1 < n and text[i + 1] == "/":
            j = text.find("\n", i)
            j = n if j < 0 else j
            for k in range(i, j):
                out[k] = " "
                comment[k] = 1
            i = j
        elif c == "/" and i + 1 < n and text[i + 1] == "*":
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            for k in range(i, j):
                if out[k] != "\n":
                    out[k] = " "
                comment[k] = 1
            i = j
        elif c == "R" and i + 1 < n and text[i + 1] == '"' and _raw_prefix(text, i):
            m = re.match(r'R"([^()\\\s]{0,16})\(', text[i:])
            if not m:
                i += 1
                continue
            end = text.find(")" + m.group(1) + '"', i + m.end())
            end = n if end < 0 else end + len(m.group(1)) + 2
            for k in range(i + 2, end - 1):
                if out[k] != "\n":
                    out[k] = " "
            i = end
        elif c in "\"'":
            # A digit separator (1'000) is not a character literal.
            if c == "'" and i > 0 and text[i - 1].isalnum() and i + 1 < n and text[i + 1].isalnum() \
                    and re.match(r"[0-9a-fA-FxXbB']", text[i - 1]) and _in_number(text, i):
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            for k in range(i + 1, min(j, n)):
                out[k] = " "
            i = j + 1
        else:
            i += 1
    return "".join(out), comment


def _raw_prefix(text, i):
    """True when the R at i starts a raw string literal (R"...", u8R"...", LR"...)."""
    k = i
    while k > 0 and (text[k - 1].isalnum() or text[k - 1] == "_"):
        k -= 1
    return text[k:i] in ("", "L", "u", "U", "u8")


def _in_number(text, i):
    k = i - 1
    while k >= 0 and (text[k].isalnum() or text[k] in "'."):
        k -= 1
    return text[k + 1].isdigit()


def matching(code, start, opening, closing):
    """Offset just past the bracket that closes the one at start."""
    depth = 0
    for k in range(start, len(code)):
        if code[k] == opening:
            depth += 1
        elif code[k] == closing:
            depth -= 1
            if depth == 0:
                return k + 1
    return -1


QUIET = re.compile(r"^(return\b[^;]*|continue|break|)$")
# An assignment whose right side calls nothing: a substitute value or a flag.
SUBSTITUTE = re.compile(r"^[\w.\[\]]+(->[\w.\[\]]+)*\s*[-+|&]?=\s*[^();]*$")
# A value put in place, whatever computes it: an assignment (not a comparison) or a return of a value.
ASSIGNS = re.compile(r"(^|[^=!<>+\-*/%&|^])[-+*/|&]?=(?!=)|^return\s+\S")
# What tells of a failure: the user, the log, the reporter or a result's error text.
REPORTS = re.compile(r"\b(throw|report\w*|Report\w*|Show\w*|show\w*|error\w*|Error\w*|warn\w*|Warn\w*|message\w*|"
                     r"Message\w*|qWarning|qCritical|qInfo|qDebug|WriteTraceLog|log\w*|Log\w*|askYesNo|AskYesNo|fail\w*|"
                     r"Fail\w*|rethrow_exception|current_exception)\b")


def swallowing_catches(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    code, comment = blank_comments_and_literals(text)
    found = []
    for m in re.finditer(r"\bcatch\s*\(", code):
        paren = m.end() - 1
        after = matching(code, paren, "(", ")")
        if after < 0:
            continue
        brace = after
        while brace < len(code) and code[brace].isspace():
            brace += 1
        if brace >= len(code) or code[brace] != "{":
            continue
        end = matching(code, brace, "{", "}")
        if end < 0:
            continue
        if any(comment[brace:end]):
            continue
        body = code[brace + 1:end - 1]
        # A block that hands the caught exception on (return e.message();) passes the failure up.
        name = re.search(r"[\s&*](\w+)\s*\)$", code[paren:after])
        if name and re.search(r"\b%s\b" % re.escape(name.group(1)), body):
            continue
        statements = [" ".join(s.split()) for s in body.split(";")]
        line = text.count("\n", 0, m.start()) + 1
        clause = " ".join(code[m.start():after].split())
        if all(QUIET.match(s) or SUBSTITUTE.match(s) for s in statements):
            found.append((line, clause, "swallows"))
        elif any(ASSIGNS.search(s) for s in statements) and not REPORTS.search(body):
            found.append((line, clause, "substitutes"))
    return found


def sources(paths):
    for p in paths:
        if os.path.isfile(p):
            yield p
            continue
        for folder, dirs, files in os.walk(p):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(SUFFIXES):
                    yield os.path.join(folder, name)


def main(argv):
    paths = argv[1:] or ["src"]
    counts = {"swallows": 0, "substitutes": 0}
    for path in sources(paths):
        for line, clause, kind in swallowing_catches(path):
            print(f"{path}:{line}: {clause} [{kind}]")
            counts[kind] += 1
    print(f"{counts['swallows'] + counts['substitutes']} catch blocks swallow a failure without a comment "
          f"({counts['swallows']} quietly, {counts['substitutes']} substituting a value or setting a flag)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
