#!/usr/bin/env python3
"""Sums the time of a build's steps from its .ninja_log by kind of step, to show where a build's time goes.

Usage: bench/build_steps.py BUILD_DIR_OR_NINJA_LOG...  (e.g. build/ and build-fuzz/ after a clean build
with CCACHE_DISABLE=1). A step's time is its wall time: on cores the build has to itself (-j no more
than the cores) it is close to its processor time, on a shared machine it is stretched by the load.
Only the last run of each step counts, and a step that wrote several files counts once.
"""

import collections
import os
import re
import sys


def kind(output):
    """The kind of step that wrote OUTPUT (a path relative to the build folder)."""
    if re.search(r"_autogen/|mocs_compilation|qrc_|\.qm$", output):
        return "moc, resources, translations"
    if re.fullmatch(r"fuzz/vxfuzz_[a-z_]+", output):
        return "fuzz program link"
    if output.startswith("fuzz/") and output.endswith((".o", ".pch")):
        return "fuzz target compile"
    if re.fullmatch(r"tests/[a-z]+/test_[a-z]+", output):
        return "test program link"
    m = re.match(r"tests/([a-z]+)/.*\.o$", output)
    if m:
        return "test compile: test_" + m.group(1)
    if output.endswith(".a"):
        return "library archive"
    if output.endswith("_tests.cmake"):
        return "test lists (gtest_discover_tests)"
    if re.match(r"src/app/.*\.(Ths|wth|LX3|lem|texts|ZIP|js|tab|qm)$", output):
        return "data the build makes (lexicon, thesauri, help)"
    if output.endswith(".stamp"):
        return "checks of the form folders"
    m = re.match(r"src/[a-z]+/CMakeFiles/(vx_[a-z_]+|ZV_Common)\.dir/", output)
    if m:
        return "library compile: " + m.group(1)
    if output.endswith((".o", ".pch")):
        return "program compile"
    if output.endswith(".so") or re.fullmatch(r"(src|tests)/[a-z]+/[A-Za-z_-]+|tests/[a-z_]+|[a-z_]+", output):
        return "program link"
    return "other"


def read(path):
    """The last duration in seconds of each step of a .ninja_log, keyed by one of its outputs (relative to
    the build folder)."""
    top = os.path.dirname(os.path.abspath(path))
    steps = {}
    with open(path) as log:
        for line in log:
            if line.startswith("#"):
                continue
            fields = line.rstrip("\n").split("\t")
            if len(fields) < 5:
                continue
            start, end, output, command_hash = int(fields[0]), int(fields[1]), fields[3], fields[4]
            if os.path.isabs(output):
                output = os.path.relpath(output, top)
            # The outputs of one step share its command hash and its times.
            steps[(command_hash, start, end)] = (output, (end - start) / 1000)
    last = {}
    for output, seconds in steps.values():
        last[output] = seconds
    return last


def main(args):
    if not args:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    for arg in args:
        path = os.path.join(arg, ".ninja_log") if os.path.isdir(arg) else arg
        steps = read(path)
        total = sum(steps.values())
        seconds = collections.Counter()
        count = collections.Counter()
        for output, s in steps.items():
            k = kind(output)
            seconds[k] += s
            count[k] += 1
        print(f"{path}: {len(steps)} steps, {total:.0f} s")
        for k, s in sorted(seconds.items(), key=lambda item: -item[1]):
            print(f"  {s:8.0f} s {100 * s / total if total else 0:5.1f} % {count[k]:5d}  {k}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
