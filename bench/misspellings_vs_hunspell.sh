#!/usr/bin/env bash
# The misspelling search against Hunspell on the same words: the words of the sample project's documents
# (the State of the Union addresses) that en_US does not accept. Ours: the whole search (Hunspell's
# suggestions for every unknown word, the offered corrections scored) on one thread and on all cores;
# the peer: python3-hunspell asking en_US for the suggestions of the same words, one thread (the part
# of our search it can do). Prints the times and the ratios ours/peer. Without python3-hunspell (see
# scripts/packages.txt) the ratio is against our own one-thread time.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${VX_BUILD_DIR:-$top/build}
. "$top/bench/sotu_data.sh"
data=$(sotu_data "$build")
cmake --build "$build" -j "${VX_JOBS:-2}" --target misspelling_driver >/dev/null
words=$(mktemp)
trap 'rm -f "$words"' EXIT
echo "== load: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"
out=$("$build/bench/misspelling_driver" "$data" --words "$words" ${VX_LIMIT:+--limit "$VX_LIMIT"})
echo "   ours: $out"
one=$(echo "$out" | sed -n 's/.*1 thread \([0-9.]*\) s.*/\1/p')
many=$(echo "$out" | sed -n 's/.*threads \([0-9.]*\) s.*/\1/p')
if /usr/bin/python3 -c 'import hunspell' 2>/dev/null; then
    peer=$(/usr/bin/python3 - "$words" <<'PY'
import sys, time, hunspell
h = hunspell.HunSpell('/usr/share/hunspell/en_US.dic', '/usr/share/hunspell/en_US.aff')
words = [w for w in open(sys.argv[1], encoding='utf-8').read().split('\n') if w]
start = time.perf_counter()
for w in words:
    h.suggest(w)
print('%.2f' % (time.perf_counter() - start))
PY
    )
    echo "   peer (python3-hunspell, $(wc -l <"$words") words): $peer s"
else
    peer=$one
    echo "   peer: python3-hunspell is not installed; the ratio is against our one-thread time"
fi
/usr/bin/python3 -c "print('   ours/peer: 1 thread %.2f, all cores %.2f' % ($one / $peer, $many / $peer))"
