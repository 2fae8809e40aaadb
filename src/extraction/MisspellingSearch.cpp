// Unknown words and scored corrections.
#include "extraction/MisspellingSearch.h"

#include "common/strings/StringUtils.h"
#include "extraction/WordSimilarity.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace vx
{

ConfidenceStart confidenceStart(ConfidenceLevel level)
{
    switch (level) {
    case ConfidenceLevel::Moderate:
        return { 0.66, 660850 };
    case ConfidenceLevel::High:
        return { 0.7, 700850 };
    case ConfidenceLevel::Highest:
        break;
    }
    return { 0.8, 800900 };
}

bool IsAllLetters(const QString& word)
{
    if (word.isEmpty())
        return false;
    for (QChar c : word)
        if (c.unicode() < 32 || !c.isLetter())
            return false;
    return true;
}

bool HasNoPatternCharacters(const QString& text)
{
    for (QChar c : text)
        if (c == u'#' || c == u'*' || c == u'?' || c == u'@' || c == u'_')
            return false;
    return true;
}

QString CapitalizeFirst(const QString& word)
{
    if (word.isEmpty())
        return word;
    return word.left(1).toUpper() + word.mid(1);
}

namespace
{

double adjustedSimilarity(const QString& w, const QString& k)
{
    double l = LevenshteinSimilarity(w, k);
    if (w.endsWith(QLatin1String("ll"), Qt::CaseInsensitive) && k.endsWith(u'y', Qt::CaseInsensitive))
        l -= 0.02;
    return l;
}

// Counts of A-Z and of every other character (lumped), capped at 255.
using LetterCounts = std::array<quint8, 27>;

LetterCounts letterCounts(const QString& s)
{
    LetterCounts c {};
    for (QChar ch : s) {
        const int slot = (ch >= u'A' && ch <= u'Z') ? ch.unicode() - u'A' : 26;
        if (c[size_t(slot)] < 255)
            ++c[size_t(slot)];
    }
    return c;
}

// A lower bound of the edit distance: the larger of the characters one word has beyond the other.
int countDistance(const LetterCounts& a, const LetterCounts& b)
{
    int more = 0, fewer = 0;
    for (size_t i = 0; i < 26; ++i) {
        const int d = int(a[i]) - int(b[i]);
        if (d > 0)
            more += d;
        else
            fewer -= d;
    }
    // Characters outside A-Z may match one another or not: they add nothing to the bound.
    return std::max(more, fewer);
}

qint64 scoreWith(const QString& w, const QString& k, double l)
{
    const int m = MetaphoneMatch(w, k) ? 1 : 0;
    const int d = DoubleMetaphoneMatch(w, k) ? 1 : 0;
    const double j = JaroWinklerSimilarity(w, k, true);
    return qint64(std::nearbyint((m + d) * 10000.0 + l * 1000000.0 + j * 1000.0));
}

} // namespace

qint64 correctionScore(const QString& w, const QString& k, double* similarity)
{
    const double l = adjustedSimilarity(w, k);
    if (similarity)
        *similarity = l;
    return scoreWith(w, k, l);
}

QStringList OfferedCorrections(const QStringList& suggestions, const std::function<bool(const QString&)>& accepts)
{
    static const QRegularExpression between(QStringLiteral("[ -]+"));
    QStringList words;
    QStringList splits;
    for (const QString& s : suggestions) {
        const QString text = s.trimmed();
        if (text.isEmpty())
            continue;
        if (!text.contains(u' ') && !text.contains(u'-')) {
            words << text;
            continue;
        }
        if (!words.isEmpty())
            continue;
        const QStringList parts = text.split(between, Qt::SkipEmptyParts);
        const bool real = parts.size() >= 2 && std::all_of(parts.begin(), parts.end(), [&accepts](const QString& p) {
            return p.size() >= 2 && (!accepts || accepts(p));
        });
        if (real)
            splits << text;
    }
    return words.isEmpty() ? splits : words;
}

MisspellingResult IdentifyMisspellings(const MisspellingInput& in)
{
    MisspellingResult out;
    out.priorOffered = in.priorOffered;

    // Prior corrections: the first field of each automatic replacement line, lower-cased.
    QHash<QString, QString> prior;
    for (const QString& line : in.autocorrectLines) {
        const qsizetype tab = line.indexOf(u'\t');
        const QString form = (tab < 0 ? line : line.left(tab)).toLower();
        const QString rest = tab < 0 ? QString() : line.mid(tab + 1);
        const QString replacement = rest.section(u'\t', 0, 0);
        if (!form.isEmpty() && !prior.contains(form))
            prior.insert(form, replacement);
    }

    QStringList unknown;
    QSet<QString> seen;
    const QSet<QString> namedEntityWords(in.namedEntityWords.cbegin(), in.namedEntityWords.cend());
    int priorCount = 0;
    for (const LeftoverWord& entry : in.leftover) {
        if (!IsAllLetters(entry.word))
            continue;
        if (in.isIncluded && in.isIncluded(entry.word))
            continue;
        const QString w = entry.word.toLower();
        if (w.size() <= 2 || w.startsWith(u'_') || namedEntityWords.contains(w))
            continue;
        if (in.accepts && (in.accepts(w) || in.accepts(CapitalizeFirst(w))))
            continue;
        if (seen.contains(w))
            continue;
        seen.insert(w);
        unknown << w;
        if (prior.contains(w))
            ++priorCount;
    }
    unknown.sort();

    if (priorCount > 0 && !out.priorOffered && in.applyPriorCorrections && in.applyPriorCorrections(priorCount)) {
        out.priorOffered = true;
        QStringList kept;
        for (const QString& w : std::as_const(unknown)) {
            if (prior.contains(w))
                out.actions << QStringLiteral("REPLACE: %1 -> %2").arg(w, prior.value(w));
            else
                kept << w;
        }
        unknown = kept;
    }

    QStringList dictionaryCandidates;
    if (in.matchDictionary) {
        for (const QString& item : in.dictionaryItems)
            if (item.size() > 3 && HasNoPatternCharacters(item))
                dictionaryCandidates << item.toUpper();
        dictionaryCandidates.sort();
        dictionaryCandidates.removeDuplicates();
    }

    // Letter counts of every dictionary candidate: their difference bounds the edit distance from below
    // (each edit changes one count by one, or two by one each), so most items are ruled out without
    // computing a distance.
    std::vector<LetterCounts> candidateCounts;
    candidateCounts.reserve(size_t(dictionaryCandidates.size()));
    for (const QString& k : std::as_const(dictionaryCandidates))
        candidateCounts.push_back(letterCounts(k));

    const ConfidenceStart start = confidenceStart(in.level);
    // The corrections of unknown word i, from what the speller suggests and the dictionary's items.
    const auto correct = [&](int i, const MisspellingSpeller& speller, QList<QPair<QString, int>>& found) {
        const QString& word = unknown[i];
        const QString w = CaseFold(word, in.wordCase);
        QStringList candidates;
        if (speller.suggestions)
            for (const QString& s : OfferedCorrections(speller.suggestions(word), speller.accepts))
                candidates << CaseFold(s, in.wordCase);
        candidates.sort();
        candidates.removeDuplicates();
        candidates.removeAll(w);

        double minSimilarity = start.minSimilarity;
        qint64 minScore = start.minScore;
        QMap<QString, qint64> scores; // sorted like the candidate list
        for (const QString& k : std::as_const(candidates)) {
            const double l = adjustedSimilarity(w, k);
            if (l < minSimilarity)
                continue;
            qint64 s = scoreWith(w, k, l);
            if (k.contains(u' ') || k.contains(u'\''))
                s -= 30000;
            scores.insert(k, s);
            if (s > minScore) {
                minScore = s;
                minSimilarity = l;
            }
        }
        // The dictionary's items, only those within the length difference that the minimum similarity
        // still allows (1 - |la - lb| / max cannot reach it otherwise).
        const QString upperW = w.toUpper();
        const LetterCounts wordCounts = letterCounts(upperW);
        for (qsizetype ci = 0; ci < dictionaryCandidates.size(); ++ci) {
            const QString& k = dictionaryCandidates[ci];
            const qsizetype longer = std::max(k.size(), upperW.size());
            // The most edits that still reach the minimum similarity; the length difference alone, then a
            // distance computation that stops past that bound, rule most items out cheaply.
            const int maxEdits = int(std::floor((1.0 - minSimilarity) * double(longer) + 1e-9));
            if (std::abs(k.size() - upperW.size()) > maxEdits)
                continue;
            if (countDistance(wordCounts, candidateCounts[size_t(ci)]) > maxEdits)
                continue;
            const int d = LevenshteinDistanceWithin(upperW, k, maxEdits);
            if (d > maxEdits)
                continue;
            double l = 1.0 - double(d) / double(longer);
            if (upperW.endsWith(QLatin1String("LL")) && k.endsWith(u'Y'))
                l -= 0.02;
            if (l < minSimilarity)
                continue;
            const qint64 s = scoreWith(upperW, k, l);
            if (s >= minScore) {
                const QString folded = CaseFold(k, in.wordCase);
                if (!scores.contains(folded))
                    scores.insert(folded, s);
                minScore = s;
                minSimilarity = l;
            }
        }
        for (auto it = scores.cbegin(); it != scores.cend(); ++it)
            if (it.value() >= minScore)
                found.append({ it.key(), i });
    };

    // The words long enough to be corrected, in order.
    std::vector<int> todo;
    for (int i = 0; i < unknown.size(); ++i)
        if (unknown[i].size() > 4)
            todo.push_back(i);
    const int threads = in.makeSpeller ? (in.threads > 0 ? in.threads : QThread::idealThreadCount()) : 1;
    const size_t workers = std::min(todo.size(), size_t(std::max(1, threads)));
    QElapsedTimer shown;
    shown.start();
    int searched = int(unknown.size());
    if (workers <= 1) {
        const MisspellingSpeller speller { in.accepts, in.suggestions };
        for (int i : todo) {
            if (in.progress && shown.elapsed() >= 500) {
                shown.restart();
                if (!in.progress(int(std::lround(100.0 * i / unknown.size())))) {
                    out.stopped = true;
                    searched = i;
                    break;
                }
            }
            correct(i, speller, out.corrections);
        }
    } else {
        // The words go to the threads one at a time, in order; this thread reports the progress. On
        // Stop each thread ends the word it has, so that every word before the next one handed out is
        // done and none after it is.
        std::vector<MisspellingSpeller> spellers;
        for (size_t t = 0; t < workers; ++t)
            spellers.push_back(in.makeSpeller());
        std::vector<QList<QPair<QString, int>>> found(workers);
        std::mutex mutex;
        std::condition_variable changed;
        size_t next = 0, running = workers;
        bool stopping = false, stopAsked = false;
        std::exception_ptr failure;
        std::vector<std::thread> pool;
        for (size_t t = 0; t < workers; ++t)
            pool.emplace_back([&, t] {
                try {
                    for (;;) {
                        size_t k;
                        {
                            std::lock_guard<std::mutex> lock(mutex);
                            if (stopping || next >= todo.size())
                                break;
                            k = next++;
                        }
                        correct(todo[k], spellers[t], found[t]);
                    }
                } catch (...) {
                    // Raised again on the caller's thread once every thread has ended.
                    std::lock_guard<std::mutex> lock(mutex);
                    if (!failure)
                        failure = std::current_exception();
                    stopping = true;
                }
                std::lock_guard<std::mutex> lock(mutex);
                --running;
                changed.notify_all();
            });
        {
            std::unique_lock<std::mutex> lock(mutex);
            while (running > 0) {
                changed.wait_for(lock, std::chrono::milliseconds(500), [&] { return running == 0; });
                if (running == 0 || stopping || !in.progress || shown.elapsed() < 500)
                    continue;
                shown.restart();
                const int i = next < todo.size() ? todo[next] : int(unknown.size());
                lock.unlock();
                const bool goOn = in.progress(int(std::lround(100.0 * i / unknown.size())));
                lock.lock();
                if (!goOn) {
                    stopping = true;
                    stopAsked = true;
                }
            }
        }
        for (std::thread& t : pool)
            t.join();
        if (failure)
            std::rethrow_exception(failure);
        // A Stop that came when every word was handed out stops nothing.
        if (stopAsked && next < todo.size()) {
            out.stopped = true;
            searched = todo[next];
        }
        for (const auto& f : found)
            out.corrections += f;
    }
    std::sort(out.corrections.begin(), out.corrections.end());
    out.unknownTotal = int(unknown.size());
    out.unknownWords = unknown.mid(0, searched);
    return out;
}

} // namespace vx
