#!/usr/bin/env bash
# The phrase extractor against scikit-learn on the same text: the sample project's documents (the State
# of the Union addresses, 10.8 MB) once and ten times over. Ours: the engine's phrase extractor (2 to 5
# words, minimum 3 on frequency and on cases, 1,500 phrases kept, with its work files) on one thread and
# on all cores; the peer: CountVectorizer(ngram_range=(2, 5), min_df=3) over the same documents. Prints
# both times, the ratio ours/peer and the peak memory the extractor added against the size of the text.
# VX_REPEATS chooses the repetitions (default "1 10").
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${VX_BUILD_DIR:-$top/build}
repeats=${VX_REPEATS:-1 10}
. "$top/bench/sotu_data.sh"
data=$(sotu_data "$build")
cmake --build "$build" -j "${VX_JOBS:-2}" --target phrase_driver >/dev/null
cores=$(nproc)
summary=()
for n in $repeats; do
    peer=$(/usr/bin/python3 - "$data" "$n" <<'PY'
import glob, os, sys, time
from sklearn.feature_extraction.text import CountVectorizer
texts = [open(p, encoding='utf-8').read() for p in sorted(glob.glob(os.path.join(sys.argv[1], '*.txt')))]
docs = texts * int(sys.argv[2])
start = time.perf_counter()
v = CountVectorizer(ngram_range=(2, 5), lowercase=True, token_pattern=r'[^\W\d_]+', min_df=3)
m = v.fit_transform(docs)
freq = m.sum(axis=0)
print('%.3f' % (time.perf_counter() - start))
PY
    )
    echo "== ${n} x the sample; load: $(cut -d' ' -f1-3 /proc/loadavg); sklearn CountVectorizer: $peer s"
    for mode in frequency cases; do
        flag=$([ "$mode" = cases ] && echo --cases || true)
        for threads in 1 0; do
            out=$("$build/bench/phrase_driver" "$data" --repeat "$n" --threads "$threads" $flag)
            ours=$(echo "$out" | sed -n 's/.* thread(s): \([0-9.]*\) s .*/\1/p')
            ratio=$(/usr/bin/python3 -c "print('%.2f' % ($ours / $peer))")
            line="$(printf '%3sx minimum %-9s %d thread(s): ours %8.3f s  peer %8.3f s  ours/peer %5s  %s' "$n" \
                "$mode" "$([ "$threads" = 0 ] && echo "$cores" || echo 1)" "$ours" "$peer" \
                "$ratio" "$(echo "$out" | sed -n 's/.*peak memory added \(.*\)$/memory \1/p')")"
            echo "   $line"
            summary+=("$line")
        done
    done
done
echo "== summary"
printf '%s\n' "${summary[@]}"
