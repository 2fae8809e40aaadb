#!/usr/bin/env bash
# Configures (once) and builds the program, tests and benchmarks in build/. Incremental and cached.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${VX_BUILD_DIR:-$top/build}
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_BASEDIR=$top
# Builds in different folders (worktrees, a fresh clone in CI) share the cache: the build folder is
# not part of the key.
export CCACHE_NOHASHDIR=1
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
fi
cmake --build "$build" -j "$(nproc)"
