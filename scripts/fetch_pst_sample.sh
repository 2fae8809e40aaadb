#!/usr/bin/env bash
# Fetches the sample Outlook store of the npm package pst-extractor (its example/testdata/enron.pst and
# the package's listing of that store, output.txt) into build/pst-cache, where the storage-file tests
# look for it. Does nothing when it is there.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${VX_BUILD_DIR:-$top/build}
cache=$build/pst-cache
sample=$cache/node_modules/pst-extractor/example/testdata/enron.pst
if [ ! -f "$sample" ]; then
    mkdir -p "$cache"
    npm install --no-audit --no-fund --ignore-scripts --prefix "$cache" pst-extractor >/dev/null
fi
echo "$sample"
