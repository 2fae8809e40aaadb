// The misspelling search without its window: the unknown words of the last run (leftover words the
// spell checker does not accept) and, for each, the best-scoring corrections among the checker's
// suggestions and, when asked, the items of the categorization dictionary.
#pragma once

#include "common/strings/StringUtils.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

namespace vx
{

enum class ConfidenceLevel { Moderate = 0, High = 1, Highest = 2 };

// The start values of the search for one word: the minimum Levenshtein similarity and the minimum score.
struct ConfidenceStart {
    double minSimilarity;
    qint64 minScore;
};
ConfidenceStart confidenceStart(ConfidenceLevel level);

// The score of candidate k for word w: (Metaphone match + Double Metaphone match) x 10,000 +
// Levenshtein similarity x 1,000,000 + Jaro-Winkler x 1,000, rounded half to even; a word ending in LL
// loses 0.02 of similarity against a candidate ending in Y. similarity receives that similarity.
qint64 correctionScore(const QString& w, const QString& k, double* similarity = nullptr);

struct LeftoverWord {
    QString word;
    double frequency = 0;
};

// A spell checker's word test and suggestions, as one thread of the search asks them.
struct MisspellingSpeller {
    std::function<bool(const QString&)> accepts;
    std::function<QStringList(const QString&)> suggestions;
};

struct MisspellingInput {
    QList<LeftoverWord> leftover; // the run's leftover list, in its order
    std::function<bool(const QString&)> isIncluded; // the word is in the run's included list
    QStringList namedEntityWords; // lower case
    std::function<bool(const QString&)> accepts; // the spell checker's word test
    std::function<QStringList(const QString&)> suggestions; // the spell checker's suggestions
    // With it, the corrections are sought on `threads` threads (0: one per core), each asking a speller
    // made here (on the caller's thread) that answers as accepts and suggestions do, from a checker of
    // its own: a checker answers one thread at a time. Without it, on the caller's thread.
    std::function<MisspellingSpeller()> makeSpeller;
    int threads = 0;
    QStringList autocorrectLines; // "Autocorrect.usr": form TAB replacement
    ConfidenceLevel level = ConfidenceLevel::Highest;
    bool matchDictionary = false; // also match the items of the categorization dictionary
    WordCase wordCase = WordCase::Sensitive; // the run's folding: the corrections are folded so
    QStringList dictionaryItems; // the compiled dictionary's items
    bool priorOffered = false; // the prior corrections were accepted earlier in this run
    // Asked once with the number of unknown words that have a prior correction; true applies them.
    std::function<bool(int count)> applyPriorCorrections;
    // Called at most every 500 ms with the percentage done; false stops the correction loop.
    std::function<bool(int percent)> progress;
    // Called at most every 500 ms while the unknown words are collected, with how many there are so far.
    std::function<void(int unknownSoFar)> collecting;
};

struct MisspellingResult {
    // Sorted, lower case. After a stop, only the words the search went through (those before the stop
    // point): each is listed as a whole search would list it.
    QStringList unknownWords;
    int unknownTotal = 0; // the unknown words found, searched through or not
    // Words the checker does not accept that were not counted as unknown because they are words of the
    // named entities given (the last named-entity extraction of the session).
    int namedEntityWordsLeftOut = 0;
    // Chosen corrections (case-folded), each with the position of its word in unknownWords; sorted.
    QList<QPair<QString, int>> corrections;
    QStringList actions; // "REPLACE: word -> replacement" for applied prior corrections
    bool priorOffered = false;
    bool stopped = false;
};

MisspellingResult IdentifyMisspellings(const MisspellingInput& input);

// The corrections worth offering among the spell checker's suggestions, in the checker's order: its one-word
// suggestions; only when it has none, its splits (a blank or a hyphen inside) whose every part has two
// letters or more and is accepted by the checker ("int-rusted", "does n" and "ann um" damage a text that
// "entrusted" or "doesn't" would mend).
QStringList OfferedCorrections(const QStringList& suggestions, const std::function<bool(const QString&)>& accepts);

// Characters 32-255 the system classes as letters, and nothing else.
bool IsAllLetters(const QString& word);
// Nothing of # * ? @ _.
bool HasNoPatternCharacters(const QString& text);
QString CapitalizeFirst(const QString& word);

} // namespace vx
