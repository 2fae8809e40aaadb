#!/usr/bin/python3
"""Prints what breaks the layout of the sources under src/.

- forms outside a ui folder, and computing files inside one (the rule the build checks for each library,
  cmake/CheckFormFolders.cmake: a form includes a widget header or a header of a ui folder, itself or the
  other file of its pair X.h/X.cpp); the helper programs' main files are left out;
- includes of the main window's header outside src/mainwindow/ and src/app/;
- windows looked up or registered by a name string (the old toolkit's class names, "Form1").
Exits with 1 when any list is not empty. Usage: scripts/check_layout.py
"""
import glob
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]', re.M)
WIDGET_MODULES = ("QtWidgets", "QtCharts", "QtPrintSupport", "QtSvgWidgets", "QtOpenGLWidgets")
PROGRAM_MAINS = re.compile(r"(Main|main)\.cpp$")
NAME_LOOKUP = re.compile(r'(globalWindow\w*|registerGlobalWindow|findGlobalWindow)\s*(<[^>]*>)?\s*\(\s*'
                         r'(QStringLiteral|QLatin1String|QString)?\s*\(?\s*"'
                         r'|"Form1"|"T[A-Z][A-Za-z0-9]*(Dlg|Dialog|Form)"')


def widget_headers():
    names = set()
    for base in glob.glob("/usr/include/*/qt6") + glob.glob("/usr/include/qt6"):
        for module in WIDGET_MODULES:
            folder = os.path.join(base, module)
            if os.path.isdir(folder):
                names.update(n for n in os.listdir(folder) if not n.startswith("Qt"))
    return names


def main():
    os.chdir(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    widgets = widget_headers()
    stems = {}
    for path in glob.glob("src/*/**/*.cpp", recursive=True) + glob.glob("src/*/**/*.h", recursive=True):
        sub = path.split("/")[1]
        if sub in ("app", "tools", "textengine") or PROGRAM_MAINS.search(path):
            continue
        stems.setdefault(path.rsplit(".", 1)[0], []).append(path)
    misplaced = []
    for stem, paths in sorted(stems.items()):
        why = None
        for p in paths:
            for header in INCLUDE.findall(open(p, encoding="utf-8", errors="replace").read()):
                if header in widgets or header.startswith(tuple(m + "/" for m in WIDGET_MODULES)) \
                        or re.search(r"(^|/)ui/", header):
                    why = header
                    break
            if why:
                break
        in_ui = "ui" in stem.split("/")[2:-1]
        if in_ui and not why:
            misplaced.append(f"{stem}: in a ui folder, but no form")
        elif not in_ui and why:
            misplaced.append(f"{stem}: a form outside the ui folders (includes {why})")
    main_window = []
    lookups = []
    for path in sorted(glob.glob("src/**/*.cpp", recursive=True) + glob.glob("src/**/*.h", recursive=True)):
        text = open(path, encoding="utf-8", errors="replace").read()
        outside = not path.startswith(("src/mainwindow/", "src/app/"))
        for n, line in enumerate(text.splitlines(), 1):
            if outside and re.match(r'\s*#\s*include\s*"mainwindow/ui/MainWindow\.h"', line):
                main_window.append(f"{path}:{n}")
            if NAME_LOOKUP.search(line) and not line.lstrip().startswith("//"):
                lookups.append(f"{path}:{n}: {line.strip()}")
    for title, items in (("files misplaced by the forms' folder rule", misplaced),
                         ("includes of the main window's header outside src/mainwindow/ and src/app/", main_window),
                         ("windows found or registered by a name string", lookups)):
        print(f"{title}: {len(items)}")
        for item in items:
            print(f"  {item}")
    return 1 if misplaced or main_window or lookups else 0


if __name__ == "__main__":
    sys.exit(main())
