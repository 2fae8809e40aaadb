#!/usr/bin/env python3
"""Installs the user's manual beside the program: copies doc/manual into the program's "help" folder and
writes the search index ("search-index.js") that the program's help viewer and the browsers' search page read.

Usage: make_help.py <manual source folder> <help folder>
"""
import html.parser
import json
import os
import shutil
import sys


class PageText(html.parser.HTMLParser):
    """The title and the readable text of a page (no scripts, no styles)."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.title = ""
        self.words = []
        self._skip = 0
        self._in_title = False

    def handle_starttag(self, tag, attrs):
        if tag in ("script", "style"):
            self._skip += 1
        elif tag == "title":
            self._in_title = True

    def handle_endtag(self, tag):
        if tag in ("script", "style") and self._skip:
            self._skip -= 1
        elif tag == "title":
            self._in_title = False

    def handle_data(self, data):
        if self._skip:
            return
        if self._in_title:
            self.title += data
        else:
            self.words.append(data)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    source, target = sys.argv[1], sys.argv[2]
    # A fresh copy, built beside the old one and swapped in, so that a page removed from the sources
    # does not linger and a failed copy leaves the installed manual whole.
    fresh = target + ".new"
    if os.path.exists(fresh):
        shutil.rmtree(fresh)
    # The folder's README is for the manual's writers, not its readers.
    shutil.copytree(source, fresh, ignore=shutil.ignore_patterns("README.md"))
    entries = []
    for name in sorted(os.listdir(fresh)):
        if not name.endswith(".html") or name == "search.html":
            continue
        parser = PageText()
        with open(os.path.join(fresh, name), encoding="utf-8") as f:
            parser.feed(f.read())
        text = " ".join(" ".join(parser.words).split())
        entries.append({"page": name, "title": " ".join(parser.title.split()), "text": text})
    with open(os.path.join(fresh, "search-index.js"), "w", encoding="utf-8") as f:
        f.write("// Written by scripts/make_help.py: the manual's pages for its search.\n")
        f.write("var VX_SEARCH_INDEX = ")
        json.dump(entries, f, ensure_ascii=False, indent=0)
        f.write(";\n")
    if os.path.exists(target):
        shutil.rmtree(target)
    os.rename(fresh, target)


if __name__ == "__main__":
    main()
