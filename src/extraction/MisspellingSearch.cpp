// Unknown words and scored corrections.
#include "extraction/MisspellingSearch.h"

#include "common/ParallelChunks.h"
#include "common/strings/StringUtils.h"
#include "extraction/WordSimilarity.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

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

namespace
{

    // Prior corrections: the first field of each automatic replacement line, lower-cased, with its replacement.
    QHash<QString, QString> readPriorCorrections(const QStringList& autocorrectLines)
    {
        QHash<QString, QString> prior;
        for (const QString& line : autocorrectLines) {
            const qsizetype tab = line.indexOf(u'\t');
            const QString form = (tab < 0 ? line : line.left(tab)).toLower();
            const QString rest = tab < 0 ? QString() : line.mid(tab + 1);
            const QString replacement = rest.section(u'\t', 0, 0);
            // A line without a replacement corrects nothing (applied, it would delete the word).
            if (!form.isEmpty() && !replacement.trimmed().isEmpty() && !prior.contains(form))
                prior.insert(form, replacement);
        }
        return prior;
    }

    // The leftover words the spell checker does not accept, lower case, each once, sorted; priorCount
    // receives how many of them have a prior correction, entityCount how many more words the checker does
    // not accept were left out as words of named entities.
    QStringList collectUnknownWords(
        const MisspellingInput& in, const QHash<QString, QString>& prior, int& priorCount, int& entityCount)
    {
        QStringList unknown;
        QSet<QString> seen, entitySeen;
        const QSet<QString> namedEntityWords(in.namedEntityWords.cbegin(), in.namedEntityWords.cend());
        priorCount = 0;
        entityCount = 0;
        QElapsedTimer shown;
        shown.start();
        for (const LeftoverWord& entry : in.leftover) {
            if (!IsAllLetters(entry.word))
                continue;
            if (in.collecting && shown.elapsed() >= 500) {
                shown.restart();
                in.collecting(int(unknown.size()));
            }
            if (in.isIncluded && in.isIncluded(entry.word))
                continue;
            const QString w = entry.word.toLower();
            if (w.size() <= 2 || w.startsWith(u'_'))
                continue;
            const bool entity = namedEntityWords.contains(w);
            if (entity && entitySeen.contains(w))
                continue;
            if (in.accepts && (in.accepts(w) || in.accepts(CapitalizeFirst(w))))
                continue;
            if (entity) {
                entitySeen.insert(w);
                ++entityCount;
                continue;
            }
            if (seen.contains(w))
                continue;
            seen.insert(w);
            unknown << w;
            if (prior.contains(w))
                ++priorCount;
        }
        unknown.sort();
        return unknown;
    }

    // The unknown words without a prior correction; each one replaced is listed in actions.
    QStringList replaceByPriorCorrections(
        const QStringList& unknown, const QHash<QString, QString>& prior, QStringList& actions)
    {
        QStringList kept;
        for (const QString& w : unknown) {
            if (prior.contains(w))
                actions << QStringLiteral("REPLACE: %1 -> %2").arg(w, prior.value(w));
            else
                kept << w;
        }
        return kept;
    }

    // The dictionary's items worth matching (longer than three characters, no pattern characters), upper
    // case, sorted, each once; none unless the dictionary is to be matched.
    QStringList misspellingDictionaryCandidates(const MisspellingInput& in)
    {
        QStringList dictionaryCandidates;
        if (in.matchDictionary) {
            for (const QString& item : in.dictionaryItems)
                if (item.size() > 3 && HasNoPatternCharacters(item))
                    dictionaryCandidates << item.toUpper();
            dictionaryCandidates.sort();
            dictionaryCandidates.removeDuplicates();
        }
        return dictionaryCandidates;
    }

    // What the search for every word shares; read only, so the threads share it too.
    struct CorrectionSearch {
        const QStringList& unknown;
        const QStringList& dictionaryCandidates;
        // Letter counts of every dictionary candidate: their difference bounds the edit distance from below
        // (each edit changes one count by one, or two by one each), so most items are ruled out without
        // computing a distance.
        const std::vector<LetterCounts>& candidateCounts;
        ConfidenceStart start;
        WordCase wordCase;
    };

    // The bar a candidate has to reach; it rises with every better candidate found for the word.
    struct CorrectionBar {
        double minSimilarity;
        qint64 minScore;
    };

    // Scores what the speller suggests for word (w: the word folded) into scores.
    void scoreSpellerSuggestions(const QString& word, const QString& w, WordCase wordCase,
        const MisspellingSpeller& speller, CorrectionBar& bar, QMap<QString, qint64>& scores)
    {
        QStringList candidates;
        if (speller.suggestions)
            for (const QString& s : OfferedCorrections(speller.suggestions(word), speller.accepts))
                candidates << CaseFold(s, wordCase);
        candidates.sort();
        candidates.removeDuplicates();
        candidates.removeAll(w);

        for (const QString& k : std::as_const(candidates)) {
            const double l = adjustedSimilarity(w, k);
            if (l < bar.minSimilarity)
                continue;
            qint64 s = scoreWith(w, k, l);
            if (k.contains(u' ') || k.contains(u'\''))
                s -= 30000;
            scores.insert(k, s);
            if (s > bar.minScore) {
                bar.minScore = s;
                bar.minSimilarity = l;
            }
        }
    }

    // Scores the dictionary's items against the folded word w into scores: only those within the length
    // difference that the minimum similarity still allows (1 - |la - lb| / max cannot reach it otherwise).
    void scoreDictionaryItems(
        const CorrectionSearch& search, const QString& w, CorrectionBar& bar, QMap<QString, qint64>& scores)
    {
        const QString upperW = w.toUpper();
        const LetterCounts wordCounts = letterCounts(upperW);
        for (qsizetype ci = 0; ci < search.dictionaryCandidates.size(); ++ci) {
            const QString& k = search.dictionaryCandidates[ci];
            const qsizetype longer = std::max(k.size(), upperW.size());
            // The most edits that still reach the minimum similarity; the length difference alone, then a
            // distance computation that stops past that bound, rule most items out cheaply.
            const int maxEdits = int(std::floor((1.0 - bar.minSimilarity) * double(longer) + 1e-9));
            if (std::abs(k.size() - upperW.size()) > maxEdits)
                continue;
            if (countDistance(wordCounts, search.candidateCounts[size_t(ci)]) > maxEdits)
                continue;
            const int d = LevenshteinDistanceWithin(upperW, k, maxEdits);
            if (d > maxEdits)
                continue;
            double l = 1.0 - double(d) / double(longer);
            if (upperW.endsWith(QLatin1String("LL")) && k.endsWith(u'Y'))
                l -= 0.02;
            if (l < bar.minSimilarity)
                continue;
            const qint64 s = scoreWith(upperW, k, l);
            if (s >= bar.minScore) {
                const QString folded = CaseFold(k, search.wordCase);
                if (!scores.contains(folded))
                    scores.insert(folded, s);
                bar.minScore = s;
                bar.minSimilarity = l;
            }
        }
    }

    // The corrections of unknown word i, from what the speller suggests and the dictionary's items.
    void correctUnknownWord(
        const CorrectionSearch& search, int i, const MisspellingSpeller& speller, QList<QPair<QString, int>>& found)
    {
        const QString& word = search.unknown[i];
        const QString w = CaseFold(word, search.wordCase);
        CorrectionBar bar { search.start.minSimilarity, search.start.minScore };
        QMap<QString, qint64> scores; // sorted like the candidate list
        scoreSpellerSuggestions(word, w, search.wordCase, speller, bar, scores);
        scoreDictionaryItems(search, w, bar, scores);
        for (auto it = scores.cbegin(); it != scores.cend(); ++it)
            if (it.value() >= bar.minScore)
                found.append({ it.key(), i });
    }

    // Corrects the words of todo on this thread. Returns the position of the first word not searched (all
    // of them unless progress stops the search, which out.stopped then says).
    int correctSequentially(const CorrectionSearch& search, const std::vector<int>& todo, const MisspellingInput& in,
        MisspellingResult& out)
    {
        QElapsedTimer shown;
        shown.start();
        const MisspellingSpeller speller { in.accepts, in.suggestions };
        for (int i : todo) {
            if (in.progress && shown.elapsed() >= 500) {
                shown.restart();
                if (!in.progress(int(std::lround(100.0 * i / search.unknown.size())))) {
                    out.stopped = true;
                    return i;
                }
            }
            correctUnknownWord(search, i, speller, out.corrections);
        }
        return int(search.unknown.size());
    }

    // Corrects the words of todo on workers threads, each with a speller of its own. The words go to the
    // threads one at a time, in order; this thread reports the progress. On Stop each thread ends the word it
    // has, so that every word before the next one handed out is done and none after it is. Returns the
    // position of the first word not searched, as correctSequentially does.
    int correctOnThreads(const CorrectionSearch& search, const std::vector<int>& todo, size_t workers,
        const MisspellingInput& in, MisspellingResult& out)
    {
        QElapsedTimer shown;
        shown.start();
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
                        correctUnknownWord(search, todo[k], spellers[t], found[t]);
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
                const int i = next < todo.size() ? todo[next] : int(search.unknown.size());
                lock.unlock();
                const bool goOn = in.progress(int(std::lround(100.0 * i / search.unknown.size())));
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
        for (const auto& f : found)
            out.corrections += f;
        // A Stop that came when every word was handed out stops nothing.
        if (stopAsked && next < todo.size()) {
            out.stopped = true;
            return todo[next];
        }
        return int(search.unknown.size());
    }

} // namespace

MisspellingResult IdentifyMisspellings(const MisspellingInput& in)
{
    MisspellingResult out;
    out.priorOffered = in.priorOffered;

    const QHash<QString, QString> prior = readPriorCorrections(in.autocorrectLines);
    int priorCount = 0;
    QStringList unknown = collectUnknownWords(in, prior, priorCount, out.namedEntityWordsLeftOut);
    if (priorCount > 0 && !out.priorOffered && in.applyPriorCorrections && in.applyPriorCorrections(priorCount)) {
        out.priorOffered = true;
        unknown = replaceByPriorCorrections(unknown, prior, out.actions);
    }

    const QStringList dictionaryCandidates = misspellingDictionaryCandidates(in);
    std::vector<LetterCounts> candidateCounts;
    candidateCounts.reserve(size_t(dictionaryCandidates.size()));
    for (const QString& k : dictionaryCandidates)
        candidateCounts.push_back(letterCounts(k));
    const CorrectionSearch search { unknown, dictionaryCandidates, candidateCounts, confidenceStart(in.level),
        in.wordCase };

    // The words long enough to be corrected, in order.
    std::vector<int> todo;
    for (int i = 0; i < unknown.size(); ++i)
        if (unknown[i].size() > 4)
            todo.push_back(i);
    const int threads = in.makeSpeller ? ParallelThreadCount(in.threads) : 1;
    const size_t workers = std::min(todo.size(), size_t(std::max(1, threads)));
    const int searched
        = workers <= 1 ? correctSequentially(search, todo, in, out) : correctOnThreads(search, todo, workers, in, out);
    std::sort(out.corrections.begin(), out.corrections.end());
    out.unknownTotal = int(unknown.size());
    out.unknownWords = unknown.mid(0, searched);
    return out;
}

} // namespace vx
