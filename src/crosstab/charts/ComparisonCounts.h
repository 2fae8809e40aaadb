// The counting behind the chart panel's two comparison charts: how often the selected items occur in
// the cases of each value (or date period) of an independent variable, and the four statistics a chart
// shows of it. Also the merge counts of sorted case lists the phrase charts use.
#pragma once

#include "crosstab/table/CrosstabData.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace vx
{

// The statistics of the charts' lists, in their order.
enum class ComparisonStatistic { CaseOccurrence = 0, CategoryPercent = 1, WordFrequency = 2, RatePer10000 = 3 };

// One hit location asked per record: the record and its hits (the location's weight rounded).
struct RecordHits {
    int record = 0;
    int count = 0;
};

// One value (or period) of the variable with what was counted for it.
struct ComparisonPoint {
    QString key; // the value, or its period key
    double hits = 0; // hits of the items in its cases
    double hitCases = 0; // its cases with at least one hit (or locations, one a case)
    double words = 0; // summed weighted word count of its cases
    double cases = 0; // number of its cases
    double dateTime = 0; // for dates: the date-time of the value that made the period
};

struct ComparisonOptions {
    // The key of a value: the value itself, or its period key for a date variable.
    std::function<QString(const QString& value)> keyOf;
    bool dateVariable = false;
    int periodKind = -1;
    // For a date variable: a value's date-time, and the number that orders keys of periods of days and
    // weeks (the period module's readings; nullopt when unreadable).
    std::function<std::optional<double>(const QString& value)> dateTimeOf;
    std::function<std::optional<double>(const QString& key)> keyOrder;
    // Only these cases count when set (sorted): the crosstab's chosen values.
    const std::vector<int>* restriction = nullptr;
    // Every location counts as a case (one item, or locations already summed per case).
    bool oneLocationPerCase = false;
    // Told, before each value and then each hit location (phrases: each value), how many of how many
    // are counted; false stops the counting, and the points hold what was counted until then.
    std::function<bool(size_t done, size_t total)> keepCounting;
};

// Counts hit locations by the values of a variable (words and categories). Values whose cases total
// nothing still appear, with zeros. The points come in display order (OrderComparisonPoints).
std::vector<ComparisonPoint> CountHitsByValue(
    const std::vector<ValueEntry>& values, const std::vector<RecordHits>& hits, const ComparisonOptions& options);

// The same for phrases: each phrase's record list holds one record per occurrence (sorted here).
std::vector<ComparisonPoint> CountPhrasesByValue(const std::vector<ValueEntry>& values,
    std::vector<std::vector<int>> phraseRecords, const ComparisonOptions& options);

// Display order: dates of kinds 0 and 7 by date, kind 9 by the date-time of the period, everything else
// numerically with a key that is no number last (its number taken as 2,147,483,647), ties kept.
void OrderComparisonPoints(std::vector<ComparisonPoint>& points, const ComparisonOptions& options);

// A point's value under the statistic; phrases: the number of phrases charted (Category Percent divides
// the cases by cases times phrases), 1 for words.
double ComparisonValue(ComparisonStatistic statistic, const ComparisonPoint& point, int phrases = 1);

// An axis label: longer than 30 characters it is cut to 27 and "..." added, and "short TAB full" is
// appended to `shortened` (the list "Search" reads the full label back from).
QString ComparisonLabel(const QString& label, QStringList* shortened);

// The crosstab's chosen cases: the case numbers of every value of its column variable whose label (the
// value label, or the period label of a date) is among the chosen labels; sorted, each once.
std::vector<int> CrosstabChosenCases(const std::vector<ValueEntry>& values, const QStringList& chosenLabels,
    const std::function<QString(const QString& value)>& labelOf);

// One item of the crosstab with its frequency, as the frequency chart under the pane shows it.
struct ItemFrequency {
    QString item;
    double frequency = 0;
};

// The crosstab's items by frequency: without chosen cases each item's own frequency; with them the item's
// frequencies summed over those records (recordHits gives the items' frequencies in one record, those
// other than 0; empty for a record without hits). Frequencies are rounded; highest first, equal
// ones by item text; at most `limit`.
std::vector<ItemFrequency> CrossWordFrequencies(const std::vector<CrosstabItem>& items,
    const std::vector<int>* chosenCases, const std::function<std::vector<ItemHit>(int record)>& recordHits,
    int limit = 50);

// The elements of a that occur in b, both ascending: each element of a once per occurrence in a, or each
// distinct value of a once.
int CountCommonSorted(const std::vector<int>& a, const std::vector<int>& b);
int CountCommonSortedDistinct(const std::vector<int>& a, const std::vector<int>& b);

} // namespace vx
