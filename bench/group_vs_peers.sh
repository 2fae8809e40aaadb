#!/usr/bin/env bash
# Keyword clustering, the crosstab's counts (from hits in memory, and from the text engine's record table
# as the crosstab window reads them) and the named-entity scan against their Python peers
# (scipy's average linkage, a scipy.sparse product, a re.finditer count; bench/peers/*.py run by
# /usr/bin/python3) on the sample's State of the Union addresses and on ten times them, on one thread
# and on every core the process may use. Prints one line per run: our time, the peer's, the ratio and
# the checks (digests of our results, which are the same for any number of threads); before it, the
# processor time of ours (each crosstab count's, with its page faults) and of the peer, which a shared
# machine's load disturbs less than the wall times.
# Run it as: taskset -c 2-7 bench/group_vs_peers.sh   (VX_BUILD_DIR chooses the build folder,
# VX_SCALES the sizes, default "1 10", VX_COMPUTATIONS the computations).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${VX_BUILD_DIR:-$top/build}
. "$top/bench/sotu_data.sh"
data=$(sotu_data "$build")
cmake --build "$build" -j "${VX_JOBS:-4}" --target peer_comparison >/dev/null
echo "== $(nproc) cores for this process; load:$(uptime | sed 's/.*load average://')"
for what in ${VX_COMPUTATIONS:-clustering crosstab crosstab_engine entities}; do
    for scale in ${VX_SCALES:-1 10}; do
        for threads in 1 0; do
            if [ "$threads" = 0 ]; then
                threads=$(nproc)
            fi
            "$build/bench/peer_comparison" "$what" --scale "$scale" --threads "$threads"
        done
    done
done
echo "== load:$(uptime | sed 's/.*load average://')"
