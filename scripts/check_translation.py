#!/usr/bin/python3
"""Prints the string literals that reach a user outside Qt's translation.

A literal counts when it stands among the arguments of a call that shows text to the user (a widget's
caption, tooltip or item, a menu or action, a tab, a message or question of the user-dialog object, a
progress or status text, a chart's title or axis text) and is not itself inside tr(), translate(),
QT_TR_NOOP() or QT_TRANSLATE_NOOP(). Literals without two letters in a row ("%1", ": ", "...") are not
counted: they hold nothing to translate. A line that ends with the comment `// untranslated: <why>`
is left out (a file format's name, a proper noun, an example the user types as it is).

Usage: scripts/check_translation.py [--count] [folder ...]   (default: src)
Exits with 1 when any literal is listed.
"""
import glob
import os
import re
import sys

# Calls whose arguments a user reads. A member call matches after "." or "->"; a constructor or free
# function after a word boundary.
SINKS = [
    # widgets and their items
    "setText", "setWindowTitle", "setToolTip", "setStatusTip", "setWhatsThis", "setPlaceholderText",
    "setTitle", "setTabText", "addTab", "insertTab", "setTabToolTip", "addItem", "insertItem",
    "setItemText", "addItems", "setHorizontalHeaderLabels", "setVerticalHeaderLabels", "setHeaderLabels",
    "setHeaderLabel", "setLabelText", "setPrefix", "setSuffix", "setSpecialValueText", "setCancelButtonText",
    "setOkButtonText", "setInformativeText", "setDetailedText", "setWindowIconText", "setAccessibleName",
    "addAction", "addMenu", "insertAction", "addRow", "addButton", "showMessage", "setFormat",
    "QLabel", "QPushButton", "QToolButton", "QCheckBox", "QRadioButton", "QGroupBox", "QAction", "QMenu",
    "QCommandLinkButton", "QTreeWidgetItem", "QListWidgetItem", "QTableWidgetItem", "QStandardItem",
    # charts
    "setTitleText", "setLabelsText", "setName", "append", "setLabel",
    # the user-dialog object and its wrappers
    "ShowProgramMessage", "ShowErrorMessage", "ShowMessageBox", "ShowProgress", "ShowStatusText", "AskYesNo",
    "AskYesNoCancel", "AskOkCancel", "AskText", "AskSaveFile", "AskOpenFile", "message", "question", "warning",
    "information", "critical", "getText", "getItem", "getInt", "getDouble", "getOpenFileName",
    "getSaveFileName", "getExistingDirectory",
]
# Sinks whose name is common enough that only a call on a widget-like receiver counts.
MEMBER_ONLY = {"append", "setName", "setLabel", "message", "question", "warning", "information", "critical",
               "setFormat", "addRow", "addButton"}
SINK_RE = re.compile(r"(?:(?P<member>\.|->)\s*|(?<![\w.>:])|::)(?P<name>" + "|".join(SINKS) + r")\s*\(")
TRANSLATED = re.compile(r"\b(tr|translate|QT_TR_NOOP|QT_TRANSLATE_NOOP|QT_TR_N_NOOP|qtTrId)\s*\(\s*$")
WORDISH = re.compile(r"[A-Za-z]{2}")
STRING = re.compile(r'(?:u8|u|L)?"(?:[^"\\\n]|\\.)*"')
# a bare file pattern ("*.txt;*.rtf") names files, not words
FILE_PATTERN = re.compile(r'"\*[\w.*;? ]*"$')
OPT_OUT = re.compile(r"//\s*untranslated\b")


def strip_comments(text):
    """Blanks out comments, keeping offsets and line breaks, and leaving string literals alone."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c == '"' or (c == "'" and i + 1 < n):
            quote = c
            j = i + 1
            while j < n and text[j] != quote and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            # keep the opt-out marker readable for the line check
            seg = text[i:j]
            out.append(seg if OPT_OUT.search(seg) else " " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def call_arguments(text, open_paren):
    """The text between a call's parentheses (strings and nesting respected), or None when unbalanced."""
    depth = 0
    i, n = open_paren, len(text)
    while i < n:
        c = text[i]
        if c == '"':
            m = STRING.match(text, i)
            i = m.end() if m else i + 1
            continue
        if c == "'":
            j = text.find("'", i + 1 + (text[i + 1] == "\\"))
            i = j + 1 if j > 0 else i + 1
            continue
        if c == "(":
            depth += 1
        elif c == ")":
            depth -= 1
            if depth == 0:
                return text[open_paren + 1:i]
        i += 1
    return None


def untranslated_literals(args):
    """The literals of an argument text that are not inside a translation call."""
    found = []
    for m in STRING.finditer(args):
        literal = m.group(0)
        if not WORDISH.search(literal) or FILE_PATTERN.match(literal):
            continue
        before = args[:m.start()]
        # the literal is translated when an open translation call encloses it
        depth = 0
        translated = False
        for k in range(len(before) - 1, -1, -1):
            ch = before[k]
            if ch == ")":
                depth += 1
            elif ch == "(":
                if depth == 0:
                    if TRANSLATED.search(before[:k + 1]):
                        translated = True
                        break
                else:
                    depth -= 1
        if not translated:
            found.append(literal)
    return found


def scan(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        raw = f.read()
    text = strip_comments(raw)
    lines = raw.split("\n")
    hits = []
    seen = set()
    for m in SINK_RE.finditer(text):
        name = m.group("name")
        if name in MEMBER_ONLY and not m.group("member"):
            continue
        args = call_arguments(text, m.end() - 1)
        if args is None:
            continue
        line_no = text.count("\n", 0, m.start()) + 1
        end_line = line_no + args.count("\n")
        if any(OPT_OUT.search(lines[k - 1]) for k in range(line_no, min(end_line, len(lines)) + 1)):
            continue
        for literal in untranslated_literals(args):
            key = (line_no, literal)
            if key not in seen:
                seen.add(key)
                hits.append((line_no, name, literal))
    return hits


def main():
    os.chdir(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    argv = [a for a in sys.argv[1:] if a != "--count"]
    count_only = "--count" in sys.argv[1:]
    folders = argv or ["src"]
    total = 0
    per_folder = {}
    for folder in folders:
        for path in sorted(glob.glob(os.path.join(folder, "**", "*.cpp"), recursive=True)
                           + glob.glob(os.path.join(folder, "**", "*.h"), recursive=True)):
            parts = path.split(os.sep)
            # helper programs and the engine library speak to no user through Qt
            if len(parts) > 1 and parts[1] in ("tools", "textengine"):
                continue
            for line_no, name, literal in scan(path):
                total += 1
                key = "/".join(parts[:2])
                per_folder[key] = per_folder.get(key, 0) + 1
                if not count_only:
                    print(f"{path}:{line_no}: {name}: {literal}")
    if count_only:
        for key in sorted(per_folder):
            print(f"{per_folder[key]:6d} {key}")
    print(f"{total} literal(s) shown to the user outside translation", file=sys.stderr)
    return 1 if total else 0


if __name__ == "__main__":
    sys.exit(main())
