// Collecting, filtering and ordering word suggestions.
#include "mainwindow/WordSuggestions.h"

#include "common/text/NeighbourServices.h"

#include <QCoreApplication>
#include <QMap>
#include <QSet>

#include <algorithm>

namespace vx
{

// Returns the word itself when the engine gives no lemma, so callers can take a result equal to
// the word as having no separate lemma.
QString SuggestionSources::lemmatizeWord(TextEngineServices& engine, const QString& word)
{
    const QString lemma = engine.lemmatize(word);
    return lemma.isEmpty() ? word : lemma;
}

namespace
{

    using WordFrequencies = QMap<QString, int>;

    // Gathers the suggestions for all selected words in shared lists, which collect() extends word
    // by word and run() filters into groups at the end. It keeps references only, so the request,
    // leftover list and engine must outlive it, and the leftover pointer must not be null.
    class Builder
    {
    public:
        Builder(const SuggestionRequest& r, SuggestionSources& sources, TextEngineServices& engine)
            : r_(r)
            , leftover_(*r.leftover)
            , sources_(sources)
            , engine_(engine)
        {
        }

        QList<SuggestionGroup> run();

    private:
        // Needs the leftover list in ordinal order. The -1 marks a word that is not in it, and
        // such words are not suggested.
        int frequency(const QString& word) const
        {
            const auto it = std::lower_bound(leftover_.begin(), leftover_.end(), word,
                [](const Suggestion& s, const QString& w) { return s.first < w; });
            return it != leftover_.end() && it->first == word ? it->second : -1;
        }
        // In ordinal order the words that share a start stand together, so callers walk on from
        // here until startsWith fails.
        QList<Suggestion>::const_iterator startOf(const QString& stem) const
        {
            return std::lower_bound(leftover_.begin(), leftover_.end(), stem,
                [](const Suggestion& s, const QString& w) { return s.first < w; });
        }
        void addCandidates(const QStringList& candidates, WordFrequencies& list);
        void collect(const QString& word);

        const SuggestionRequest& r_;
        const QList<Suggestion>& leftover_;
        SuggestionSources& sources_;
        TextEngineServices& engine_;
        // Words already placed in some list, over all selected words; later lists use it to avoid
        // repeating them.
        QSet<QString> suggested_;
        WordFrequencies synonyms_, antonyms_, related_, sameStart_;
        // Equals a word only when a single one is selected. With several, the joined text matches
        // none of them, and keep() in run() takes the selected words out.
        QString selectedText_;
    };

    // Adds the candidates found in the leftover list and, for English, their inflected forms. For
    // candidate "walk" it scans the words starting with "walk" and adds "walked" if its lemma is
    // among the candidates. On a stop request it returns with the list partly filled, which run()
    // then discards.
    void Builder::addCandidates(const QStringList& candidates, WordFrequencies& list)
    {
        for (const QString& candidate : candidates) {
            if (r_.stopRequested && r_.stopRequested())
                return;
            if (candidate.contains(u' '))
                continue; // a phrase is never suggested
            const int f = frequency(candidate);
            if (f >= 0 && !list.contains(candidate)) {
                list.insert(candidate, f);
                suggested_.insert(candidate);
            }
            if (!r_.english)
                continue;
            // Inflected forms in the leftover list whose lemma is one of the candidates.
            const QString stem = SuggestionStem(candidate);
            for (auto it = startOf(stem); it != leftover_.end() && it->first.startsWith(stem); ++it) {
                if (list.contains(it->first) || it->first == selectedText_)
                    continue;
                QString lemma;
                try {
                    lemma = sources_.lemmatizeWord(engine_, it->first);
                } catch (const std::exception&) {
                    // A word the lemmatizer cannot take is not suggested.
                    continue;
                }
                // The lemma may equal any candidate, not just the one whose stem led here.
                if (candidates.contains(lemma)) {
                    list.insert(it->first, it->second);
                    suggested_.insert(it->first);
                }
            }
        }
    }

    void Builder::collect(const QString& word)
    {
        QString lemma;
        // Drops the word itself and, when a second list is given, whatever is already suggested or
        // in that list. Synonyms pass null because they come first and may keep a word placed for
        // an earlier selected word.
        auto without = [&](QStringList l, const WordFrequencies* also) {
            l.removeAll(word);
            l.removeIf([&](const QString& c) { return also && (suggested_.contains(c) || also->contains(c)); });
            return l;
        };
        if (r_.english) {
            // A failure is reported but does not end the work: lemma stays empty and the sources
            // are asked for the word alone.
            try {
                lemma = sources_.lemmatizeWord(engine_, word);
            } catch (...) {
                if (r_.lemmatizationFailed)
                    r_.lemmatizationFailed(QCoreApplication::translate("WordSuggestions", "Lemmatization failed"));
            }
            const bool other = !lemma.isEmpty() && lemma != word;
            QStringList candidates = sources_.thsSynonyms(word);
            if (r_.more)
                candidates += sources_.thesaurusFileSynonyms(word);
            candidates += sources_.findSynonyms(word);
            if (other) {
                candidates += sources_.findSynonyms(lemma);
                candidates += sources_.thsSynonyms(lemma);
                if (r_.more)
                    candidates += sources_.thesaurusFileSynonyms(lemma);
            }
            // Synonyms go first, then antonyms, then related words, because each call adds to
            // suggested_, which without() uses to filter the lists that follow.
            addCandidates(without(candidates, nullptr), synonyms_);
            QStringList antonyms = sources_.findAntonyms(word);
            if (other)
                antonyms += sources_.findAntonyms(lemma);
            addCandidates(without(antonyms, &sameStart_), antonyms_);
            addCandidates(without(sources_.findRelatedWords(word, r_.more), &sameStart_), related_);
        } else {
            if (sources_.packageLoaded())
                lemma = sources_.packageLemma(word);
            QStringList candidates = sources_.synonymsAndForms(word);
            if (!lemma.isEmpty() && lemma != word)
                candidates += sources_.synonymsAndForms(lemma);
            addCandidates(without(candidates, nullptr), synonyms_);
            if (r_.more) {
                // Rebuilt for each selected word from all synonyms gathered so far, so clearing
                // loses nothing from earlier words.
                related_.clear();
                QStringList wider;
                for (auto it = synonyms_.cbegin(); it != synonyms_.cend(); ++it)
                    for (const QString& c : sources_.synonymsAndForms(it.key())) {
                        if (wider.contains(c))
                            continue;
                        const QString l = sources_.packageLemma(c);
                        // Leaves out forms of the word itself, known by their lemma. Synonyms may
                        // still get in here; run() removes them from the related group.
                        if (l != word && l != lemma)
                            wider << c;
                    }
                addCandidates(wider, related_);
            }
        }
        const QString stem = SuggestionStem(word);
        // The lemma is added separately because it need not share the stem, as "run" for "ran".
        if (!lemma.isEmpty() && lemma != word && !suggested_.contains(lemma)) {
            const int f = frequency(lemma);
            if (f >= 0)
                sameStart_.insert(lemma, f);
        }
        // For "teacher" the stem is "teach", so "teaches" and "teaching" are taken if they are in
        // the leftover list and not yet suggested.
        for (auto it = startOf(stem); it != leftover_.end() && it->first.startsWith(stem); ++it)
            if (!suggested_.contains(it->first) && it->first != word) {
                sameStart_.insert(it->first, it->second);
                suggested_.insert(it->first);
            }
    }

    QList<SuggestionGroup> Builder::run()
    {
        selectedText_ = r_.words.join(QChar(31));
        for (const QString& word : r_.words) {
            if (r_.stopRequested && r_.stopRequested())
                return {};
            collect(word);
        }
        // A stop during the last word makes collect() return early, and only this check keeps its
        // partial lists from being shown.
        if (r_.stopRequested && r_.stopRequested())
            return {};
        // Selected words and words already sent are left out of every group. The binary search
        // needs sentWords in ordinal order.
        auto keep = [&](const QString& w) {
            return !r_.words.contains(w)
                && !(r_.sentWords && std::binary_search(r_.sentWords->begin(), r_.sentWords->end(), w));
        };
        QList<SuggestionGroup> groups;
        // Words come out in the map's key order, and a heading with no words left is not added.
        auto add = [&](const QString& heading, const WordFrequencies& list,
                       const std::function<bool(const QString&)>& also) {
            SuggestionGroup g { heading, {} };
            for (auto it = list.cbegin(); it != list.cend(); ++it)
                if (keep(it.key()) && (!also || also(it.key())))
                    g.words.append({ it.key(), it.value() });
            if (!g.words.isEmpty())
                groups << g;
        };
        add(QCoreApplication::translate("WordSuggestions", "SYNONYMS"), synonyms_, nullptr);
        // The same-start list may have gained an antonym while a later selected word was
        // collected, so the overlap is checked again here.
        add(QCoreApplication::translate("WordSuggestions", "ANTONYMS"), antonyms_,
            [&](const QString& w) { return !sameStart_.contains(w); });
        add(QCoreApplication::translate("WordSuggestions", "RELATED WORDS"), related_,
            [&](const QString& w) { return !synonyms_.contains(w); });
        add(QCoreApplication::translate("WordSuggestions", "SAME START"), sameStart_, nullptr);
        return groups;
    }

} // namespace

// Cuts more from longer words: nothing up to 4 characters, 1 up to 6, 2 up to 10, 3 up to 14, then
// 4. "houses" gives "house" and "international" gives "internatio".
QString SuggestionStem(const QString& word)
{
    const int n = int(word.size());
    const int cut = n <= 4 ? 0 : n <= 6 ? 1 : n <= 10 ? 2 : n <= 14 ? 3 : 4;
    return word.left(n - cut);
}

QList<SuggestionGroup> BuildSuggestions(const SuggestionRequest& request, SuggestionSources& sources)
{
    static const QList<Suggestion> none;
    // A copy is changed so that a null leftover list can point to the static empty one without
    // touching the caller's request. Both the copy and the stand-by engine live until run()
    // returns, as Builder refers to them.
    SuggestionRequest r = request;
    if (!r.leftover)
        r.leftover = &none;
    TextEngineServices noEngine;
    return Builder(r, sources, r.engine ? *r.engine : noEngine).run();
}

// Sorts within each group and leaves the order of the groups alone. By frequency the highest comes
// first and equal counts fall back on the alphabet: "b" 5, "a" 2, "c" 2.
void SortSuggestions(QList<SuggestionGroup>& groups, bool byFrequency)
{
    for (SuggestionGroup& g : groups)
        std::stable_sort(g.words.begin(), g.words.end(), [byFrequency](const Suggestion& a, const Suggestion& b) {
            if (byFrequency && a.second != b.second)
                return a.second > b.second;
            return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
        });
}

} // namespace vx
