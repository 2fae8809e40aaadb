// The sorts of the KWIC rows, the outline that groups their contexts by neighbouring words with counts,
// the outline's filter of rows, and the target proportion shown beside the outline's counts.
#pragma once

#include "kwic/KwicTable.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace vx
{

class CharacterClass;

enum class KwicSortKind { CaseNumber, KeywordBefore, KeywordAfter, KeywordValue, ValueKeyword };

// How a value column sorts: numbers and dates by their value, anything else (and a cell that does not
// convert, such as a value label) by its text.
enum class KwicValueKind { Text, Number, Date };

struct KwicSortChoice {
    KwicSortKind kind = KwicSortKind::KeywordBefore;
    int column = -1; // grid column of the value for the two variable kinds
    QString text; // as the sort chooser lists it
};

// "Case number", "Keyword & Before", "Keyword & After", "Keyword & <variable>" per independent variable
// (and "Keyword & VARIABLE"), "<variable> & Keyword" per variable (and "VARIABLE & Keyword").
QList<KwicSortChoice> KwicSortChoices(const KwicTable& table);

struct KwicSortContext {
    const CharacterClass* wordCharacters = nullptr; // letters of the reversed sort key; null: letters only
    std::function<KwicValueKind(int column)> valueKind; // null: every value sorts as text
};

// The sort key of data row i (0-based).
QString KwicSortKey(const KwicTable& table, int i, const KwicSortChoice& choice, const KwicSortContext& context);
// The value key of a cell: numbers rounded, in 10 hexadecimal digits (negative numbers as their two's
// complement, so after the others), dates as whole days the same way, other cells as they are.
QString KwicValueKey(const QString& cell, KwicValueKind kind);
// Sorts the rows by their keys, case-insensitively in the user's language, equal keys in row order.
void SortKwicTable(KwicTable& table, const KwicSortChoice& choice, const KwicSortContext& context);

// The outline entries of data row i: for "Keyword & Before" the keyword and the keyword preceded by its
// 1 to 5 nearest words, for "Keyword & After" followed by them (lower case), for "Case number" the case
// and case + " - " + keyword, for the variable sorts keyword and keyword + " - " + value or value and
// value + " - " + keyword. Blanks inside the keyword are non-breaking spaces, so a phrase is one word.
QStringList KwicOutlineEntries(const KwicTable& table, int i, const KwicSortChoice& choice);

struct KwicOutlineItem {
    QString text;
    int count = 0;
    int targetCount = 0;
    int parent = -1;
    std::vector<int> children;
};

struct KwicOutline {
    std::vector<KwicOutlineItem> items; // parents before their children
    std::vector<int> roots;
};

// Counts the entries of every row and builds the tree: an entry that extends another becomes its child,
// and a child with its parent's count takes the parent's place (a chain of equal counts is one item with
// the longest text). isTarget (may be null) tells the rows whose case has the target value. Items of a
// level are in descending order of count.
// progress (may be empty) is told the step and how far it is: the rows counted, then the entries placed.
enum class KwicOutlineStep { CountingRows, PlacingEntries };
KwicOutline BuildKwicOutline(const KwicTable& table, const KwicSortChoice& choice,
    const std::function<bool(int row)>& isTarget = {},
    const std::function<void(KwicOutlineStep step, double percent)>& progress = {});

// The rows an outline item keeps: those with the item's text among their outline entries. So under a
// variable sort "keyword - value" keeps the rows with that keyword and value, and a case-number root
// keeps its case.
std::vector<bool> KwicOutlineFilter(const KwicTable& table, const KwicSortChoice& choice, const QString& itemText);

// The share x (0 to 1) of an item's rows in target cases, corrected for the base rate (percent of the
// analysed cases with the target value): (x / a) / ((x / a) + (1 - x) / (100 - a)). NaN when the base
// rate is 0 or 100.
double CorrectProportion(double x, double baseRate);

} // namespace vx
