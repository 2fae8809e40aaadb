#!/usr/bin/python3
"""Compiles the interface translations: for each language, the translation sources translations/*_<lang>.ts
become one Qt translation file verbarix_<lang>.qm and one table of texts verbarix_<lang>.texts (context TAB
source TAB translation, one line per text; the program reads it to rewrite the open windows when the
language is switched).

Fails when a source holds an unfinished entry: every text of the program's own is translated.

Usage: make_translations.py <lrelease> <translations folder> <output folder> <lang>...
"""
import glob
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET


def escape(text):
    return text.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")


def texts_of(ts_files):
    lines = []
    for path in ts_files:
        root = ET.parse(path).getroot()
        for context in root.iter("context"):
            name = context.findtext("name") or ""
            for message in context.iter("message"):
                source = message.findtext("source") or ""
                translation = message.find("translation")
                if translation is None or translation.get("type") in ("unfinished", "obsolete", "vanished"):
                    continue
                if message.get("numerus") == "yes":
                    forms = [f.text or "" for f in translation.iter("numerusform")]
                    text = forms[0] if forms else ""
                else:
                    text = translation.text or ""
                if source and text:
                    lines.append(escape(name) + "\t" + escape(source) + "\t" + escape(text))
    return lines


def main(argv):
    if len(argv) < 5:
        print(__doc__, file=sys.stderr)
        return 2
    lrelease, folder, out, langs = argv[1], argv[2], argv[3], argv[4:]
    os.makedirs(out, exist_ok=True)
    failed = False
    for lang in langs:
        sources = sorted(glob.glob(os.path.join(folder, "*_%s.ts" % lang)))
        qm = os.path.join(out, "verbarix_%s.qm" % lang)
        texts = os.path.join(out, "verbarix_%s.texts" % lang)
        if not sources:
            for stale in (qm, texts):
                if os.path.exists(stale):
                    os.remove(stale)
            continue
        run = subprocess.run([lrelease, "-silent", "-nounfinished"] + sources + ["-qm", qm + ".new"],
                             capture_output=True, text=True)
        if run.returncode != 0:
            print(run.stdout + run.stderr, file=sys.stderr)
            return 1
        # lrelease -silent prints nothing; the unfinished entries are counted from the sources.
        for path in sources:
            unfinished = len(re.findall(r'type="unfinished"', open(path, encoding="utf-8").read()))
            if unfinished:
                print("%s: %d unfinished translation(s)" % (path, unfinished), file=sys.stderr)
                failed = True
        os.replace(qm + ".new", qm)
        with open(texts + ".new", "w", encoding="utf-8", newline="\n") as f:
            f.write("\n".join(texts_of(sources)) + "\n")
        os.replace(texts + ".new", texts)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
