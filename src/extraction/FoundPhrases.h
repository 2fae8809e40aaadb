// The phrases of the last phrase extraction (FoundPhrases) and what the run does with the engine's
// phrase list: which lines it keeps, the orders of the grid and the grid's cells.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace vx
{

struct FoundPhrase {
    QString text; // words separated by single blanks
    double frequency = 0; // statistic 1
    double cases = 0; // statistic 2
    double length = 0; // statistic 3, in words
    QList<qint64> records; // the cases that hold it, one per occurrence, filled from "Hits.pos" on demand
};

// Unsorted: entries keep the engine's order (or the order the run sorts them into); a phrase is found
// by its text.
class FoundPhrases
{
public:
    void clear();
    int size() const { return int(entries_.size()); }
    bool isEmpty() const { return entries_.empty(); }
    const FoundPhrase& at(int i) const { return entries_[size_t(i)]; }
    FoundPhrase& at(int i) { return entries_[size_t(i)]; }
    // The entry of the text; an equal text already present gets the frequency added.
    FoundPhrase& add(const QString& text, double frequency);
    FoundPhrase* find(const QString& text);
    const FoundPhrase* find(const QString& text) const;
    void remove(const QString& text);

    enum class Order { Phrases = 0, Frequency = 1, CaseOccurrence = 2, PhraseLength = 3, TfIdf = 4 };
    // "Phrases" keeps the order; the others sort by their statistic, descending, equal values in the
    // phrases' alphabetical order without regard to case. "TF x IDF" sorts by frequency and answers
    // Frequency as the choice to show; every other answers its own order.
    Order sort(Order order);

private:
    void reindex();
    std::vector<FoundPhrase> entries_;
    QHash<QString, int> index_;
};

// One line of the engine's phrase list ("phrase 0x1F frequency 0x1F cases 0x1F words"): the text and
// the three numbers, -1 for a number that is missing or no integer.
struct PhraseListLine {
    QString text;
    qint64 frequency = -1, cases = -1, words = -1;
};
PhraseListLine parsePhraseListLine(const QString& line);

// Step 9 of the run: walks the engine's lines in order and keeps at most maxPhrases of them, skipping
// those whose frequency is not positive and, when removeDictionaryPhrases is set, those the test calls
// dictionary phrases (later lines take their places).
void keepEnginePhrases(const QString& engineList, int maxPhrases, bool removeDictionaryPhrases,
    const std::function<bool(const QString&)>& isDictionaryPhrase, FoundPhrases& into);

// The six cells of a grid row: phrase, FREQUENCY, NO. CASES, % CASES (over the processed cases, with
// pctDecimals decimals and "%"), LENGTH, TF • IDF (frequency x log10(processed / cases), 1 decimal).
QStringList phraseGridRow(const FoundPhrase& phrase, qint64 processedCases, int pctDecimals);
QStringList phraseGridHeader();

} // namespace vx
