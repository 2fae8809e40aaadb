// The automatic name of a keyword cluster (FindClusterName without the engine): one to three of its items,
// or short phrases found in the documents, that cover most text units where the cluster's items occur.
// The caller supplies the engine's hits as lines "unit key TAB item" and, for phrases, the documents.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace vx
{

// One text unit holding at least two hits: its key ("case-variable-field-segment") and its items.
struct NamingUnit {
    QString key;
    QStringList items;
};

// The unit list from the hit lines: sorted, a unit met by only one hit left out, the others grouped.
std::vector<NamingUnit> NamingUnits(QStringList hitLines);
// The units none of whose items is among the chosen words.
int CountUncovered(const std::vector<NamingUnit>& units, const QStringList& chosen);

// Looks for a phrase joining two words in the documents of the units that hold both; empty when none.
using PhraseFinder = std::function<QString(const QString& word1, const QString& word2)>;

// The name of the cluster of `items` over the units: the best-connected item (Dice over shared units),
// joined to its closest partner into a phrase when they are close (above 0.3) and a phrase is found;
// a second name part when more than 20 % of the units stay uncovered, a third above 40 %. Parts are
// joined by "; ".
QString ClusterNameFromUnits(const QStringList& items, const std::vector<NamingUnit>& units, const PhraseFinder& phrase);

// The phrase search over case texts (FindPhrase): in each text (case-folded, a blank before and after)
// every whole-word occurrence of word1, then word2 searched from (10 + its length) characters before it
// (clamped to the start of the text); found before word1's position + 10 it makes the phrase from the
// first word's start to the second's end (in capitals, as the items are). A phrase met 15 times or more, as often as the most frequent,
// after more than 2 cases is strong and ends the search; otherwise the most frequent when above 4 and
// shorter than the two words plus 8 characters. isWordChar: the analysis' word characters.
QString FindPhraseInTexts(const QString& word1, const QString& word2, const std::function<QString(int)>& caseText,
    int caseCount, const std::function<bool(QChar)>& isWordChar);

} // namespace vx
