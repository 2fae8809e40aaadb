#!/usr/bin/env bash
# Prints how long a newcomer's builds take, for one or more revisions side by side: each in a fresh
# clone, the compiler cache off (CCACHE_DISABLE=1), on all cores and on two (taskset -c 0,1, or the two
# cores --cpus names, e.g. --cpus 6,7 on a machine whose first core is kept for other work):
#   program   what scripts/run.sh builds (the program, the engine, the helper programs, the sample's tools)
#   all       what scripts/test.sh builds (the default build: program, tools and tests; then the fuzz targets)
#   touch     a rebuild after touching src/common/strings/StringUtils.cpp, cache on and warm, two cores
#   ci        .ci/run end to end with an empty compiler cache of its own, with the time of each phase
#             (set-up and build, the suite in each locale, fuzzing)
# Usage: bench/build_times.sh [--cores all|2|both] [--cpus A,B] [--what program,all,touch,ci] REV...
# (REV defaults to HEAD; e.g. `bench/build_times.sh 5786c91 HEAD`). The clones go to a temporary folder
# that is removed at the end; VX_BUILD_TIMES_DIR keeps them elsewhere.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cores=both
two=0,1
what=program,all,touch
revs=()
while [ $# -gt 0 ]; do
    case "$1" in
        --cores) cores=$2; shift 2 ;;
        --what) what=$2; shift 2 ;;
        --cpus) two=$2; shift 2 ;;
        *) revs+=("$1"); shift ;;
    esac
done
[ ${#revs[@]} -gt 0 ] || revs=(HEAD)
work=${VX_BUILD_TIMES_DIR:-$(mktemp -d)}
program_targets=(verbarix ZV_Common vxpdftotext vx_factorise mapvane verbarix-make-sample verbarix-make-gazetteer)

# Seconds of wall time a command takes; its output goes to a log beside the clone, and the processor
# time of it and its children (user + system) is added to $cpu_total (a machine under other load
# stretches the wall time, much less the processor time).
cpu_file=$(mktemp)
if [ -n "${VX_BUILD_TIMES_DIR:-}" ]; then
    trap 'rm -f "$cpu_file"' EXIT
else
    trap 'rm -rf "$work" "$cpu_file"' EXIT
fi
seconds() {
    local log=$1 start end times
    shift
    times=$(mktemp)
    start=$(date +%s.%N)
    if ! /usr/bin/time -f '%U %S' -o "$times" "$@" >>"$log" 2>&1; then
        echo "build_times: failed, see $log" >&2
        rm -f "$times"
        return 1
    fi
    end=$(date +%s.%N)
    awk '{ printf "%.0f\n", $1 + $2 }' "$times" >>"$cpu_file"
    rm -f "$times"
    echo "$start $end" | awk '{ printf "%.0f", $2 - $1 }'
}

# Configures a fresh clone of REV in DIR (the build type the revision's own scripts use).
configure() {
    local dir=$1 type=RelWithDebInfo
    grep -q VX_BUILD_TYPE "$dir/scripts/build.sh" && type=Release
    cmake -S "$dir" -B "$dir/build" -G Ninja -DCMAKE_BUILD_TYPE=$type >"$dir/configure.log" 2>&1
}

fresh_clone() {
    local rev=$1 dir=$2
    rm -rf "$dir"
    git -C "$top" worktree add -q --detach "$dir" "$rev"
}

drop_clone() {
    git -C "$top" worktree remove --force "$1" 2>/dev/null || rm -rf "$1"
}

# One measurement: REV, WHAT, CPU list ("" for all cores), JOBS.
measure() {
    local rev=$1 kind=$2 cpus=$3 jobs=$4 dir="$work/$(echo "$1" | tr -c 'A-Za-z0-9\n' _)-$2-$4"
    local pin=()
    [ -z "$cpus" ] || pin=(taskset -c "$cpus")
    fresh_clone "$rev" "$dir"
    local log=$dir/build.log t
    : >"$cpu_file"
    export CCACHE_DISABLE=1
    case "$kind" in
        program)
            configure "$dir"
            t=$(seconds "$log" "${pin[@]}" cmake --build "$dir/build" -j "$jobs" --target "${program_targets[@]}")
            ;;
        all)
            configure "$dir"
            local t1 t2
            t1=$(seconds "$log" "${pin[@]}" cmake --build "$dir/build" -j "$jobs")
            t2=$(seconds "$log" env CC=clang CXX=clang++ cmake -S "$dir" -B "$dir/build-fuzz" -G Ninja \
                -DCMAKE_BUILD_TYPE=Release -DVX_FUZZ=ON)
            t2=$((t2 + $(seconds "$log" "${pin[@]}" cmake --build "$dir/build-fuzz" -j "$jobs" --target fuzzers)))
            t=$((t1 + t2))
            ;;
        ci)
            unset CCACHE_DISABLE
            export CCACHE_DIR=$dir.ccache
            rm -rf "$CCACHE_DIR"
            # Each line of the run's output with the second it appeared, for the phases below. At the
            # start and at the end of each phase also the busy time of the two cores the run is pinned
            # to: it counts what the run's own processor time misses (the servers the tests start
            # detached: the Python checkers, LibreOffice), and the cores are the run's alone.
            t=$(seconds "$log" "${pin[@]}" bash -c 'set -o pipefail
                busy() {
                    awk -v list=",$1," '\''$1 ~ /^cpu[0-9]+$/ && index(list, "," substr($1, 4) ",") {
                        t += $2 + $3 + $4 + $7 + $8 + $9 } END { printf "%.0f", t / 100 }'\'' /proc/stat
                }
                printf "%s cores busy so far %s s\n" "$(date +%s)" "$(busy "$2")"
                CI=true "$1/.ci/run" 2>&1 | while IFS= read -r line; do
                    printf "%s %s\n" "$(date +%s)" "$line"
                    case "$line" in
                        "test: processor time so far"*) printf "%s cores busy so far %s s\n" "$(date +%s)" "$(busy "$2")" ;;
                    esac
                done' _ "$dir" "$cpus")
            awk -v total="$t" '
                NR == 1 { start = $1 }
                /test: the suite under LC_ALL=C/ && !c { c = $1 }
                /test: the suite under LANG=/ && !d { d = $1 }
                /Total Test time/ { if (++n == 2) e = $1 }
                / test: processor time so far [0-9]+ s / { cpu[++m] = $7 }
                /^[0-9]+ cores busy so far [0-9]+ s$/ { busy[k++] = $6 }
                END { printf "    set-up and build %d s, suite C %d s, suite de_DE %d s, fuzz build and run %d s\n",
                      c - start, d - c, e - d, start + total - e
                      if (m == 4)
                          printf "    processor time: set-up and build %d s, suite C %d s, suite de_DE %d s, fuzz build and run %d s\n",
                              cpu[1], cpu[2] - cpu[1], cpu[3] - cpu[2], cpu[4] - cpu[3]
                      if (k == 5)
                          printf "    cores busy: set-up and build %d s, suite C %d s, suite de_DE %d s, fuzz build and run %d s (%d s in all)\n",
                              busy[1] - busy[0], busy[2] - busy[1], busy[3] - busy[2], busy[4] - busy[3], busy[4] - busy[0] }' "$log"
            rm -rf "$CCACHE_DIR"
            unset CCACHE_DIR
            ;;
        touch)
            unset CCACHE_DISABLE
            export CCACHE_BASEDIR=$dir CCACHE_NOHASHDIR=1
            export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
            configure "$dir"
            # Warm: the same tree built once with the cache on, then one file touched.
            seconds "$log" cmake --build "$dir/build" -j "$(nproc)" >/dev/null
            : >"$cpu_file"
            touch "$dir/src/common/strings/StringUtils.cpp"
            t=$(seconds "$log" "${pin[@]}" cmake --build "$dir/build" -j "$jobs")
            ;;
    esac
    unset CCACHE_DISABLE
    drop_clone "$dir"
    local cpu
    cpu=$(awk '{ s += $1 } END { printf "%.0f", s }' "$cpu_file")
    printf '%-12s %-8s %-9s %6d s wall (%s), %6d s processor\n' "$rev" "$kind" \
        "$([ -z "$cpus" ] && echo "$jobs cores" || echo "2 cores")" "$t" \
        "$(awk -v s="$t" 'BEGIN { printf "%d min %02d s", s / 60, s % 60 }')" "$cpu"
}

echo "build_times: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')"
IFS=, read -ra kinds <<<"$what"
for kind in "${kinds[@]}"; do
    for rev in "${revs[@]}"; do
        if [ "$kind" = touch ]; then
            measure "$rev" touch "$two" 2
            continue
        fi
        if [ "$kind" = ci ]; then
            measure "$rev" ci "$two" 2
            continue
        fi
        [ "$cores" = 2 ] || measure "$rev" "$kind" "" "$(nproc)"
        [ "$cores" = all ] || measure "$rev" "$kind" "$two" 2
    done
done
