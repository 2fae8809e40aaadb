#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs them over copies of their seed
# corpora within one total budget of processor time (VX_FUZZ_BUDGET seconds, 360 by default, shared
# evenly, at least 5 per target); VX_FUZZ_SECONDS sets the time of each target instead. Each target
# runs on one core, so as many run side by side as there are cores (at most four: each may take up
# to 4 GB): on two cores the fuzzing takes half the budget's time.
# Usage: scripts/fuzz.sh [--build-only]
set -euo pipefail
build_only=0
[ "${1:-}" = --build-only ] && build_only=1
top=$(cd "$(dirname "$0")/.." && pwd)
build=${VX_FUZZ_BUILD_DIR:-$top/build-fuzz}
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_BASEDIR=$top
# Builds in different folders (worktrees, a fresh clone in CI) share the cache: the build folder is
# not part of the key.
export CCACHE_NOHASHDIR=1
if [ ! -f "$build/build.ninja" ]; then
    # pkg-config's answers in the default build's cache (the same checkout, machine and packages) seed this
    # configure: asked again, its 330 runs took 11 of the configure's 27 s of processor time. A module
    # seeded is not asked again; one that is not (or without a default build) is asked as usual.
    seed=()
    main_cache=${VX_BUILD_DIR:-$top/build}/CMakeCache.txt
    if [ -f "$main_cache" ]; then
        mkdir -p "$build"
        awk -F'[:=]' '
            /^__pkg_config_checked_[A-Za-z0-9_]+:/ { p = $1; sub(/^__pkg_config_checked_/, "", p); prefix[p] = 1 }
            /^[A-Za-z0-9_.+-]+:[A-Z]+=/ { line[++n] = $0 }
            END {
                for (i = 1; i <= n; ++i) {
                    name = line[i]; sub(/:.*/, "", name)
                    type = line[i]; sub(/^[^:]*:/, "", type); sub(/=.*/, "", type)
                    value = line[i]; sub(/^[^=]*=/, "", value)
                    for (p in prefix)
                        if (index(name, p "_") == 1 || index(name, "pkgcfg_lib_" p "_") == 1 ||
                            name == "__pkg_config_checked_" p || name == "__pkg_config_arguments_" p) {
                            printf "set(%s [==[%s]==] CACHE %s \"\")\n", name, value, type
                            break
                        }
                }
            }' "$main_cache" >"$build/pkg-config-seed.cmake"
        seed=(-C "$build/pkg-config-seed.cmake")
    fi
    CC=clang CXX=clang++ cmake "${seed[@]}" -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVX_FUZZ=ON
fi
cmake --build "$build" -j "$(nproc)" --target fuzzers
[ "$build_only" -eq 0 ] || exit 0
targets=()
for exe in "$build"/fuzz/fuzz_*; do
    [ -f "$exe" ] && [ -x "$exe" ] && targets+=("$exe") # each a link to its subsystem's program; skips folders
done
if [ -n "${VX_FUZZ_SECONDS:-}" ]; then
    seconds=$VX_FUZZ_SECONDS
else
    seconds=$(( ${VX_FUZZ_BUDGET:-360} / (${#targets[@]} > 0 ? ${#targets[@]} : 1) ))
    [ "$seconds" -ge 5 ] || seconds=5
fi
# Runs one target; its log is printed when it fails. Answers its status.
run_target() {
    local exe=$1 name=${1##*/fuzz_} work
    work=$(mktemp -d)
    [ -d "$top/fuzz/corpus/$name" ] && cp -r "$top/fuzz/corpus/$name/." "$work/"
    if (cd "$work" && QT_QPA_PLATFORM=offscreen "$exe" -max_total_time="$seconds" -rss_limit_mb=4096 \
            -timeout=10 -print_final_stats=0 "$work" >"$work.log" 2>&1); then
        echo "fuzz: $name for ${seconds}s: passed"
        rm -rf "$work" "$work.log"
        return 0
    fi
    {
        echo "fuzz: $name FAILED"
        tail -n 60 "$work.log"
    } | flock "$build/.fuzz-output.lock" cat
    mkdir -p "$build/crashes"
    cp "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$build/crashes/" 2>/dev/null || true
    rm -rf "$work" "$work.log"
    return 1
}
jobs=$(nproc)
[ "$jobs" -le 4 ] || jobs=4
passed=0
failed=0
running=0
for exe in "${targets[@]}"; do
    if [ "$running" -ge "$jobs" ]; then
        if wait -n; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
        running=$((running - 1))
    fi
    run_target "$exe" &
    running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
    if wait -n; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
    running=$((running - 1))
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
