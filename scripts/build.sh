#!/usr/bin/env bash
# Configures (once) and builds in build/. Incremental and cached.
# Usage: scripts/build.sh [--target T...]   (no targets: the program, its tools and the tests;
# --target benchmarks: the benchmarks)
# VX_JOBS sets the number of parallel jobs (all cores by default); VX_BUILD_TYPE the build type
# (Release; RelWithDebInfo for a build folder of your own with debugging information).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${VX_BUILD_DIR:-$top/build}
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_BASEDIR=$top
# Builds in different folders (worktrees, a fresh clone in CI) share the cache: the build folder is
# not part of the key.
export CCACHE_NOHASHDIR=1
type=${VX_BUILD_TYPE:-Release}
# A build folder configured otherwise (an older checkout's RelWithDebInfo) is configured again.
if [ ! -f "$build/build.ninja" ] || ! grep -qx "CMAKE_BUILD_TYPE:STRING=$type" "$build/CMakeCache.txt"; then
    cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$type"
fi
cmake --build "$build" -j "${VX_JOBS:-$(nproc)}" "$@"
