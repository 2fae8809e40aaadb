#!/bin/sh
# Runs the link of a fuzz program (RULE_LAUNCH_LINK, cmake/Verbarix.cmake). The fuzz build compiles only
# the library sources listed in fuzz/sources/, so a symbol of ours that the link misses most likely lives
# in a source no list names yet: the failure says how to write the lists again.
out=$(mktemp)
"$@" >"$out" 2>&1
status=$?
cat "$out"
if [ "$status" -ne 0 ] && grep -q "undefined symbol" "$out"; then
    echo "fuzz build: the link misses symbols; if they are ours, the lists in fuzz/sources/ are stale:" \
        "run scripts/fuzz_sources.py and commit fuzz/sources/." >&2
fi
rm -f "$out"
exit "$status"
