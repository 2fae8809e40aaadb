#!/usr/bin/env bash
# Sets up the machine, builds the program (not the tests) and starts it; without arguments on the sample project
# (the State of the Union addresses, built once into build/sample/sample.qpj).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
"$top/scripts/build.sh" --target program
"$top/scripts/make_gazetteer.sh" >/dev/null || echo "run: the gazetteer of the geocoding cannot be built" >&2
if [ "$#" -eq 0 ]; then
    if sample=$("$top/scripts/make_sample.sh"); then
        set -- "$sample"
    else
        echo "run: the sample project cannot be built (is the npm registry reachable?); starting without it" >&2
    fi
fi
exec "${VX_BUILD_DIR:-$top/build}/src/app/verbarix" "$@"
