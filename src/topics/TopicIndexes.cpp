// The phrase index and the inverted index (see TopicIndexes.h).
#include "topics/TopicIndexes.h"

#include <algorithm>

namespace vx
{

namespace
{
    // Keeps two word-to-number maps whose keys ignore the case of A to Z. Each addition appends to
    // the array of its key, so an array keeps the order of the calls and is not sorted here.
    // Phrase lookups either pick the shortest array among a phrase's words or join the arrays of
    // two words.
    char16_t fold(char16_t c)
    {
        return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
    }
} // namespace

bool AsciiCaseLess::operator()(const QString& a, const QString& b) const
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = fold(a[i].unicode()), y = fold(b[i].unicode());
        if (x != y)
            return x < y;
    }
    // With one text the start of the other, the shorter comes first: "Ab" sorts before "abc".
    // Texts equal after folding, such as "Word" and "word", share one map entry.
    return a.size() < b.size();
}

void PhraseIndex::indexString(const QString& phrase, qint32 id)
{
    for (const QString& word : phrase.split(QLatin1Char(' ')))
        words_[word].push_back(id);
}

const std::vector<qint32>* PhraseIndex::shortestIndex(const QString& phrase) const
{
    const std::vector<qint32>* chosen = nullptr;
    for (const QString& word : phrase.split(QLatin1Char(' '))) {
        const auto it = words_.find(word);
        if (it == words_.end())
            continue;
        if (!chosen || it->second.size() < chosen->size())
            chosen = &it->second;
    }
    // The pointer leads into the map's own array, so indexing that word again changes what the
    // caller sees.
    return chosen;
}

void PhraseIndex::getShortestIndex(const QString& phrase)
{
    if (const std::vector<qint32>* chosen = shortestIndex(phrase))
        selection_ = *chosen;
}

const std::vector<qint32>& PhraseIndex::getAnyIndex2(const QString& a, const QString& b)
{
    union_.clear();
    const auto ia = words_.find(a), ib = words_.find(b);
    if (ia == words_.end() || ib == words_.end())
        throw std::out_of_range("word not indexed");
    // Nothing is sorted: [1,3] and [3,5] give [1,3,5], but [1,3] and [1,4] give [1,3,1,4].
    for (const std::vector<qint32>* run : { &ia->second, &ib->second })
        for (qint32 id : *run)
            if (union_.empty() || union_.back() != id)
                union_.push_back(id);
    return union_;
}

const std::vector<qint32>& PhraseIndex::words(const QString& word) const
{
    // Static, so the reference returned for an unknown word outlives the call.
    static const std::vector<qint32> none;
    const auto it = words_.find(word);
    return it == words_.end() ? none : it->second;
}

void InvertedIndex::addWords(const QStringList& texts, qint32 record)
{
    for (const QString& text : texts)
        addWord(text, record);
}

void InvertedIndex::addWord(const QString& text, qint32 record)
{
    keys_[text].push_back(record);
}

QStringList InvertedIndex::keys() const
{
    QStringList out;
    out.reserve(qsizetype(keys_.size()));
    for (const auto& [key, records] : keys_)
        out << key;
    return out;
}

std::vector<qint32> InvertedIndex::getRecords(const QString& text) const
{
    const auto it = keys_.find(text);
    return it == keys_.end() ? std::vector<qint32>() : it->second;
}

} // namespace vx
