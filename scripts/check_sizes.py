#!/usr/bin/python3
"""Prints the classes of more than 60 methods and the functions of more than 150 lines under src/.

A guide for review, not a gate: it reads the tags of universal-ctags (Debian's universal-ctags), so a
macro that hides a brace can fool it. Usage: scripts/check_sizes.py [--methods N] [--lines N] [folder...]
"""
import argparse
import collections
import json
import os
import subprocess
import sys


def tags(folders):
    cmd = ["ctags", "-R", "--languages=C++", "--map-C++=+.h", "--kinds-C++=fpc", "--fields=+neKSZ",
           "--output-format=json", "-f", "-"] + folders
    out = subprocess.run(cmd, check=True, capture_output=True, text=True).stdout
    for line in out.splitlines():
        tag = json.loads(line)
        if tag.get("_type") == "tag":
            yield tag


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--methods", type=int, default=60)
    parser.add_argument("--lines", type=int, default=150)
    parser.add_argument("folders", nargs="*")
    args = parser.parse_args()
    top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    os.chdir(top)
    folders = args.folders or ["src"]
    methods = collections.defaultdict(set)
    declared = set()
    definitions = []
    where = {}
    long_functions = []
    for tag in tags(folders):
        kind = tag.get("kind")
        scope_kind = tag.get("scopeKind")
        if kind == "class":
            where.setdefault(tag["name"], tag["path"])
        if kind in ("function", "prototype") and scope_kind in ("class", "struct"):
            # A method counts by its declaration (overloads apart); a definition outside its class counts
            # only where the class declares no method of that name (its parameters may be written apart).
            if kind == "prototype" or tag["path"].endswith(".h"):
                methods[tag["scope"]].add((tag["name"], tag.get("signature", "")))
                declared.add((tag["scope"], tag["name"]))
            else:
                definitions.append(tag)
        if kind == "function" and "end" in tag:
            length = tag["end"] - tag["line"] + 1
            if length > args.lines:
                name = tag["name"] if "scope" not in tag else tag["scope"] + "::" + tag["name"]
                long_functions.append((length, name, tag["path"], tag["line"]))
    for tag in definitions:
        if (tag["scope"], tag["name"]) not in declared:
            methods[tag["scope"]].add((tag["name"], tag.get("signature", "")))
    big = sorted(((len(m), c) for c, m in methods.items() if len(m) > args.methods), reverse=True)
    print(f"classes of more than {args.methods} methods: {len(big)}")
    for count, cls in big:
        print(f"  {count:4d}  {cls}  ({where.get(cls.split('::')[-1], '?')})")
    long_functions.sort(reverse=True)
    print(f"functions of more than {args.lines} lines: {len(long_functions)}")
    for length, name, path, line in long_functions:
        print(f"  {length:4d}  {name}  ({path}:{line})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
