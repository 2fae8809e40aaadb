#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each for a bounded time
# (VX_FUZZ_SECONDS, 20 by default) over a copy of its seed corpus.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${VX_FUZZ_BUILD_DIR:-$top/build-fuzz}
seconds=${VX_FUZZ_SECONDS:-20}
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_BASEDIR=$top
if [ ! -f "$build/build.ninja" ]; then
    CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVX_FUZZ=ON
fi
cmake --build "$build" -j "$(nproc)" --target fuzzers
passed=0
failed=0
for exe in "$build"/fuzz/fuzz_*; do
    [ -f "$exe" ] && [ -x "$exe" ] || continue # skips the moc folders fuzz_*_autogen
    name=${exe##*/fuzz_}
    work=$(mktemp -d)
    [ -d "$top/fuzz/corpus/$name" ] && cp -r "$top/fuzz/corpus/$name/." "$work/"
    echo "fuzz: $name for ${seconds}s"
    if (cd "$work" && QT_QPA_PLATFORM=offscreen "$exe" -max_total_time="$seconds" -rss_limit_mb=4096 \
            -timeout=10 -print_final_stats=0 "$work" >"$work.log" 2>&1); then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "fuzz: $name FAILED"; tail -n 60 "$work.log"
        mkdir -p "$top/build-fuzz/crashes"; cp "$work"/crash-* "$work"/leak-* "$work"/timeout-* \
            "$top/build-fuzz/crashes/" 2>/dev/null || true
    fi
    rm -rf "$work" "$work.log"
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
