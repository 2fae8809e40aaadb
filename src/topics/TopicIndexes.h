// Two small indexes of topic enrichment: the words of a phrase list to the ids of the phrases holding
// them (PhraseIndex), and a text key to the record numbers at which it was seen (InvertedIndex). Keys
// compare without regard to the case of the letters A to Z, like the program's sorted lists.
#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <stdexcept>
#include <vector>

namespace vx
{

// Orders texts as the sorted lists do: A to Z folded to a to z, everything else by code unit.
struct AsciiCaseLess {
    bool operator()(const QString& a, const QString& b) const;
};

class PhraseIndex
{
public:
    // Splits at every blank (consecutive blanks give empty words, indexed like any word) and appends the
    // id to each word's array; a word twice in the phrase gets the id twice.
    void indexString(const QString& phrase, qint32 id);
    // The selection becomes the array of the first indexed word of the phrase, then of any later word
    // whose array is strictly shorter; unchanged when no word of the phrase is indexed.
    void getShortestIndex(const QString& phrase);
    const std::vector<qint32>& selection() const { return selection_; }
    // The array getShortestIndex would select, without copying it; nullptr when no word is indexed.
    const std::vector<qint32>* shortestIndex(const QString& phrase) const;
    // A's ids followed by B's, every id equal to the one before it dropped; throws std::out_of_range
    // (and leaves the union empty) when either word is missing.
    const std::vector<qint32>& getAnyIndex2(const QString& a, const QString& b);
    const std::vector<qint32>& words(const QString& word) const;

private:
    std::map<QString, std::vector<qint32>, AsciiCaseLess> words_;
    std::vector<qint32> selection_;
    std::vector<qint32> union_;
};

class InvertedIndex
{
public:
    void addWords(const QStringList& texts, qint32 record);
    void addWord(const QString& text, qint32 record);
    // The key's records in the order added (repeats kept); empty when absent.
    std::vector<qint32> getRecords(const QString& text) const;
    void clear() { keys_.clear(); }
    int count() const { return int(keys_.size()); }
    // The keys in their sorted order.
    QStringList keys() const;

private:
    std::map<QString, std::vector<qint32>, AsciiCaseLess> keys_;
};

} // namespace vx
