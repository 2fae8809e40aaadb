// Comparers shared by the result windows to sort string lists by number, date, tab-separated keys or
// the integer stored with each entry, and the custom sort that applies them.
#pragma once

#include <QList>
#include <QString>

namespace vx
{

// One entry of a sortable string list: its text and the integer it carries (a count, a case number).
struct StringListItem {
    QString text;
    qint64 object = 0;
};
using StringItemList = QList<StringListItem>;

// A comparer gets the list and two positions; negative, 0 or positive when entry i sorts before,
// equal to or after entry j. Every comparer here is a total order, so it is safe inside any sort.
using StringListSortCompare = int (*)(const StringItemList& list, int i, int j);

// Sorts the list with the comparer; entries that compare equal keep their order.
void CustomSort(StringItemList& list, StringListSortCompare compare);

// Dates are read in the order of the locale's short date format (day-month-year, month-day-year or
// year-month-day), with any of "/", "-", "." or blank between the numbers. An entry that is not a
// date sorts before every date instead of breaking off the sort.
int CompareDates(const StringItemList& list, int i, int j);
// Numbers read with either decimal mark; what is no number counts as 0.
int CompareNumbers(const StringItemList& list, int i, int j);
// Two tab-separated keys: field 1, then field 2 (an entry without a tab has an empty field 2).
int CompareDateThenNumber(const StringItemList& list, int i, int j);
// By the stored integer, largest first; ties by ordinal text comparison.
int CompareObjectsDescending(const StringItemList& list, int i, int j);

// Reads a date (and optional time "hh:mm[:ss]") in the order of the locale's short date format.
// Returns false for text that is not one. Days since 30 December 1899, the time as the fraction.
bool parseLocaleDate(const QString& text, double* days, bool allowTime = false);

} // namespace vx
