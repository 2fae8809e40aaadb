#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test, then every fuzz target for a bounded time.
# Usage: scripts/test.sh [ctest arguments, e.g. -L common]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
"$top/scripts/build.sh"
# The sample project, which the tests of the first road open; without the npm registry they skip.
"$top/scripts/make_sample.sh" >/dev/null || echo "test: the sample project cannot be built; its tests skip" >&2
export QT_QPA_PLATFORM=offscreen
cd "${VX_BUILD_DIR:-$top/build}"
ctest --output-on-failure -j "$(nproc)" --timeout 900 "$@"
if [ "$#" -eq 0 ] && [ "${VX_SKIP_FUZZ:-0}" != 1 ]; then
    "$top/scripts/fuzz.sh"
fi
