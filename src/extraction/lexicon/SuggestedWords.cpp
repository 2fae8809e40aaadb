// The search of the "Suggested words" dialog (see SuggestedWords.h).
#include "extraction/lexicon/SuggestedWords.h"

#include <QMap>

#include <algorithm>
#include <cmath>

namespace vx
{

namespace
{

// Returns -1 for a word without an entry, which keeps it distinct from a frequency that rounds to
// 0.
int frequencyOf(const SuggestionSearch& s, const QString& word)
{
    const auto it = s.leftover.constFind(word);
    return it == s.leftover.constEnd() ? -1 : int(std::lround(*it));
}

// Counts the synonyms proposed for one category at a time. add() collects, and flush() files the
// counts under the current category, so flush() must run before category changes. Both references
// must outlive the object.
class SynonymAccumulator
{
public:
    SynonymAccumulator(const SuggestionSearch& s, QList<SuggestedCategory>& out)
        : s_(s)
        , out_(out)
    {
    }
    QString category;

    void add(const QStringList& words)
    {
        for (const QString& w : words) {
            const QString f = s_.caseFold ? s_.caseFold(w) : w;
            // The dictionary is asked for the folded form, the same form that is counted.
            if (f.isEmpty() || (s_.dictionaryHolds && s_.dictionaryHolds(f)))
                continue;
            ++counts_[f];
        }
    }

    // `AddSuggestionsToTree`
    void flush()
    {
        if (counts_.isEmpty())
            return;
        // The category's row: searched backwards over the rows of its own subcategories.
        qsizetype row = -1;
        // With rows "Food" and "Food/Fruit" the search for "Food" passes the second and finds the
        // first. A row that does not contain the category ends it, so a category met again after
        // an unrelated one gets a new row.
        for (qsizetype i = out_.size() - 1; i >= 0; --i) {
            if (out_[i].path == category) {
                row = i;
                break;
            }
            if (!out_[i].path.contains(category))
                break;
        }
        const bool existed = row >= 0;
        if (!existed) {
            out_.append({ category, {} });
            row = out_.size() - 1;
        }
        QList<QPair<QString, int>> ordered;
        for (auto it = counts_.cbegin(); it != counts_.cend(); ++it)
            ordered.append({ it.key(), it.value() });
        // The map yields words in order and the sort is stable, so equal counts stay in word
        // order.
        std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        QList<SuggestedWord>& words = out_[row].words;
        for (const QPair<QString, int>& entry : ordered) {
            // Named, not bound: older compilers refuse structured bindings in the lambdas below.
            const QString& word = entry.first;
            const int count = entry.second;
            if (word.startsWith(u'0') || word.startsWith(u'1'))
                continue;
            // A new row needs no search, since the map's keys are unique.
            const auto found = existed ? std::find_if(words.begin(), words.end(), [&](const SuggestedWord& w) { return w.word == word; })
                                       : words.end();
            if (found != words.end()) {
                // Copied before the erase, which invalidates the iterator. The word moves up
                // behind those of equal score: with scores 5, 3, 2, adding 2 to the last gives 5,
                // 4, 3.
                SuggestedWord w = *found;
                w.score += count;
                words.erase(found);
                const auto lower = std::find_if(words.begin(), words.end(), [&](const SuggestedWord& x) { return x.score < w.score; });
                words.insert(lower, w);
            } else {
                // A word new to the row goes to the end, whatever its count.
                words.append({ word, count, frequencyOf(s_, word) });
            }
        }
        counts_.clear();
    }

private:
    const SuggestionSearch& s_;
    QList<SuggestedCategory>& out_;
    QMap<QString, int> counts_; // sorted: ties keep word order
};

} // namespace

int suggestionStemCut(int length)
{
    // Seven letters lose two, so "running" is searched as "runni"; eleven or more lose three.
    return length <= 5 ? 0 : length == 6 ? 1 : length <= 10 ? 2 : 3;
}

QString suggestionSearchError(int thesaurusItem, bool englishThsExists)
{
    return thesaurusItem == 1 && !englishThsExists ? QStringLiteral("ENGLISH.THS file not found") : QString();
}

SuggestionResult FindSuggestions(const SuggestionSearch& s)
{
    SuggestionResult result;
    SynonymAccumulator acc(s, result.synonyms);
    acc.category = s.rows.isEmpty() ? QString() : s.rows.first().categoryPath;
    QString lastInflectedCategory;
    bool haveInflectedCategory = false;
    for (qsizetype r = 0; r < s.rows.size(); ++r) {
        // Stopping keeps what was found so far: the flush after the loop still files the collected
        // synonyms.
        if (s.stopRequested && s.stopRequested())
            break;
        const DictionaryTreeRow& row = s.rows[r];
        const bool lastRow = r == s.rows.size() - 1;
        if (!row.wordEntry || !row.text.contains(u'('))
            continue;
        // The word ends before " (" or, failing that, before "(". "run* (12)" gives "run*", and
        // the loop below takes off the trailing mark to leave "run".
        QString word = row.text.left(row.text.indexOf(QStringLiteral(" (")) >= 0 ? row.text.indexOf(QStringLiteral(" ("))
                                                                                     : row.text.indexOf(u'('));
        while (!word.isEmpty() && QStringLiteral("#*?").contains(word.back()))
            word.chop(1);
        const QString& category = row.categoryPath;

        // Inflected forms: the spell checker's words with the same beginning.
        const QString stem = word.left(word.size() - suggestionStemCut(int(word.size())));
        const QStringList prefixed = s.prefixWords && !stem.isEmpty() ? s.prefixWords(stem) : QStringList();
        // The row is added only once a word passes the filter, so a category without proposals
        // leaves none. Consecutive entries of one category share a row.
        bool newCategory = !prefixed.isEmpty() && (!haveInflectedCategory || category != lastInflectedCategory);
        for (const QString& p : prefixed) {
            // Drops phrases, words that lack the stem in any letter case, and words the dictionary
            // already holds.
            if (p.contains(u' ') || !p.contains(stem, Qt::CaseInsensitive) || (s.dictionaryHolds && s.dictionaryHolds(p)))
                continue;
            if (newCategory) {
                result.inflected.append({ category, {} });
                lastInflectedCategory = category;
                haveInflectedCategory = true;
                newCategory = false;
            }
            result.inflected.last().words.append({ p, 0, frequencyOf(s, p) });
        }

        // Synonyms, scored per category.
        if (!s.synonyms)
            continue;
        QStringList list;
        try {
            list = s.synonyms(word);
        } catch (const std::exception&) {
            // The search only proposes words: an entry whose thesaurus look-up fails proposes no
            // synonyms, the other entries' still come, and nothing of the dictionary is touched.
            list.clear();
        }
        // The last row also flushes first, so its own synonyms are filed by the flush after the
        // loop and, if the category is unchanged, merged into the row just written.
        if (category != acc.category || lastRow) {
            acc.flush();
            acc.category = category;
            acc.add(list);
        } else {
            acc.add(list);
        }
    }
    // Also needed when the last row is no word entry, because the loop then skips it before
    // reaching the branch above.
    acc.flush();
    return result;
}

} // namespace vx
