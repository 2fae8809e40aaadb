#!/usr/bin/python3
"""Writes the emoji table "emojis.tab" of the program's "Proof" folder from Debian's unicode-data.

One line an emoji of a single code point (the fully-qualified ones of emoji-test.txt): the emoji's character,
a TAB, and its name in lower case ("grinning face"). UTF-8 with a byte-order mark, CR LF line ends, sorted by
the character. "Convert Emojis to text" replaces each listed emoji of a document by a blank, its name and a
blank.
"""
import argparse
import os
import sys

SOURCE = "/usr/share/unicode/emoji/emoji-test.txt"


def entries(path):
    out = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#") or ";" not in line or "#" not in line:
                continue
            codes, rest = line.split(";", 1)
            status, comment = rest.split("#", 1)
            if status.strip() != "fully-qualified":
                continue
            points = codes.split()
            if len(points) != 1:
                continue
            # The comment is "<emoji> E<version> <name>".
            parts = comment.strip().split(" ", 2)
            if len(parts) < 3:
                continue
            code = int(points[0], 16)
            out[code] = parts[2].strip().lower()
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("output")
    parser.add_argument("--source", default=SOURCE)
    args = parser.parse_args()
    if not os.path.exists(args.source):
        sys.exit(f"make_emoji_table: {args.source} is missing (Debian package unicode-data)")
    table = entries(args.source)
    if not table:
        sys.exit(f"make_emoji_table: no emoji read from {args.source}")
    os.makedirs(os.path.dirname(os.path.abspath(args.output)), exist_ok=True)
    temporary = args.output + ".new"
    with open(temporary, "w", encoding="utf-8-sig", newline="") as f:
        for code in sorted(table):
            f.write(f"{chr(code)}\t{table[code]}\r\n")
    os.replace(temporary, args.output)


if __name__ == "__main__":
    main()
