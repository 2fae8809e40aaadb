// The comparison charts' counting.
#include "crosstab/charts/ComparisonCounts.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace vx
{

namespace
{
    // The value table: one point per key in the order the values first made it, with the words and cases
    // of its values.
    struct ValueTable {
        std::vector<ComparisonPoint> points;
        std::unordered_map<QString, size_t> index;

        // Returns a position, not a reference, because points may reallocate when a later key is
        // added. Several values can share a key through keyOf; their words and cases then add up
        // in one point, while dateTime comes from the first value.
        size_t add(const ValueEntry& value, const ComparisonOptions& options)
        {
            const QString key = options.keyOf ? options.keyOf(value.value) : value.value;
            // emplace leaves an existing key alone and returns its entry; points.size() is the
            // position a new point is about to take.
            auto [it, added] = index.emplace(key, points.size());
            if (added) {
                ComparisonPoint p;
                p.key = key;
                if (options.dateVariable)
                    p.dateTime = options.dateTimeOf ? options.dateTimeOf(value.value).value_or(0) : 0;
                points.push_back(p);
            }
            ComparisonPoint& p = points[it->second];
            p.words += value.words;
            p.cases += value.cases;
            return it->second;
        }
    };

    bool goOn(const ComparisonOptions& options, size_t done, size_t total)
    {
        // Without a callback counting runs to the end; a false answer from it stops the loop that
        // asked.
        return !options.keepCounting || options.keepCounting(done, total);
    }

    bool allowed(const ComparisonOptions& options, int record)
    {
        // The binary search needs the restriction list in ascending order. With no restriction
        // set, every record passes.
        return !options.restriction
            || std::binary_search(options.restriction->begin(), options.restriction->end(), record);
    }
} // namespace

// The first pass maps each allowed record to its value's point, and the second sends each hit
// entry to that point through the map. If keepCounting stops either pass, the points counted so
// far are still ordered and returned.
std::vector<ComparisonPoint> CountHitsByValue(
    const std::vector<ValueEntry>& values, const std::vector<RecordHits>& hits, const ComparisonOptions& options)
{
    ValueTable table;
    std::unordered_map<int, size_t> caseKey;
    bool counting = true;
    for (size_t i = 0; i < values.size() && (counting = goOn(options, i, values.size())); ++i) {
        const ValueEntry& value = values[i];
        const size_t key = table.add(value, options);
        for (int record : value.records)
            if (allowed(options, record))
                caseKey.emplace(record, key);
    }
    std::unordered_set<int> met;
    // counting carries a stop from the first pass over, so this pass does not start on a partial
    // map.
    for (size_t i = 0; counting && i < hits.size() && (counting = goOn(options, i, hits.size())); ++i) {
        const RecordHits& h = hits[i];
        const auto it = caseKey.find(h.record);
        if (it == caseKey.end())
            continue; // a case filtered out, or without a value
        ComparisonPoint& p = table.points[it->second];
        p.hits += h.count;
        // With oneLocationPerCase each entry counts as a case without a lookup. Otherwise met lets
        // a record count once: entries of 2 and 3 hits for one record add 5 hits and 1 case.
        if (options.oneLocationPerCase || met.insert(h.record).second)
            p.hitCases += 1;
    }
    OrderComparisonPoints(table.points, options);
    return table.points;
}

// Unlike CountHitsByValue, this intersects each value's records with each phrase's records, so a
// record listed under two values counts for both. phraseRecords is taken by value because it is
// sorted in place.
std::vector<ComparisonPoint> CountPhrasesByValue(const std::vector<ValueEntry>& values,
    std::vector<std::vector<int>> phraseRecords, const ComparisonOptions& options)
{
    for (std::vector<int>& records : phraseRecords)
        std::sort(records.begin(), records.end());
    ValueTable table;
    for (size_t i = 0; i < values.size() && goOn(options, i, values.size()); ++i) {
        const ValueEntry& value = values[i];
        const size_t key = table.add(value, options);
        std::vector<int> cases;
        for (int record : value.records)
            if (allowed(options, record))
                cases.push_back(record);
        // The common-element walk moves forward only, so both lists must be ascending.
        std::sort(cases.begin(), cases.end());
        ComparisonPoint& p = table.points[key];
        for (const std::vector<int>& records : phraseRecords) {
            // A phrase found twice in record 4 adds 2 hits but 1 case. A record holding two of the
            // phrases adds 2 to hitCases, which is why ComparisonValue multiplies the cases by the
            // number of phrases.
            p.hits += CountCommonSorted(records, cases);
            p.hitCases += CountCommonSortedDistinct(records, cases);
        }
    }
    OrderComparisonPoints(table.points, options);
    return table.points;
}

// Each point gets a numeric rank and the points are sorted by it. Keys without a rank get INT_MAX
// and go after ordinary ones; the stable sort keeps ties in their earlier order, so 10, b, 2, a
// becomes 2, 10, b, a.
void OrderComparisonPoints(std::vector<ComparisonPoint>& points, const ComparisonOptions& options)
{
    const bool dateVariable = options.dateVariable;
    const int periodKind = options.periodKind;
    std::vector<std::pair<double, size_t>> order;
    order.reserve(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        double rank = 0;
        if (dateVariable && (periodKind == 0 || periodKind == 7)) {
            rank = (options.keyOrder ? options.keyOrder(points[i].key) : std::nullopt).value_or(double(INT_MAX));
        } else if (dateVariable && periodKind == 9) {
            rank = points[i].dateTime;
        } else {
            bool ok = false;
            rank = points[i].key.trimmed().toDouble(&ok);
            if (!ok)
                rank = INT_MAX;
        }
        order.emplace_back(rank, i);
    }
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<ComparisonPoint> sorted;
    sorted.reserve(points.size());
    // order holds each index once, so every point is moved from exactly once.
    for (const auto& [rank, i] : order)
        sorted.push_back(std::move(points[i]));
    points = std::move(sorted);
}

double ComparisonValue(ComparisonStatistic statistic, const ComparisonPoint& point, int phrases)
{
    switch (statistic) {
    case ComparisonStatistic::CaseOccurrence:
        return point.hitCases;
    case ComparisonStatistic::CategoryPercent: {
        // With 20 cases and 3 phrases n is 60, so 12 hit cases give 20 percent. A phrase count of
        // 0 is taken as 1, and a value without cases gives 0 instead of a division by zero.
        const double n = std::round(point.cases) * std::max(1, phrases);
        return n < 1 ? 0 : point.hitCases / n * 100;
    }
    case ComparisonStatistic::WordFrequency:
        return point.hits;
    case ComparisonStatistic::RatePer10000: {
        const double w = std::round(point.words);
        // 5 hits in 2000 words give 25; a point without words gives 0.
        return w < 1 ? 0 : point.hits / w * 10000;
    }
    }
    return 0;
}

QString ComparisonLabel(const QString& label, QStringList* shortened)
{
    if (label.size() <= 30)
        return label;
    // 27 characters and three dots make 30, the longest label left whole. The tab-separated pair
    // lets the caller find the full label for a cut one.
    const QString cut = label.left(27) + QStringLiteral("...");
    if (shortened)
        shortened->append(cut + u'\t' + label);
    return cut;
}

namespace
{
    // The walk of both counts: b is scanned from a remembered start for each element of a; an equal element
    // counts and becomes the start, a larger one becomes the start without counting. With distinct, an
    // element not above the last one considered is skipped.
    int countCommon(const std::vector<int>& a, const std::vector<int>& b, bool distinct)
    {
        int count = 0;
        size_t start = 0;
        // Starting at -1 makes the distinct walk skip negative elements, so it relies on record
        // numbers from 0 up.
        int last = -1;
        for (int x : a) {
            if (distinct) {
                if (x <= last)
                    continue;
                last = x;
            }
            for (size_t j = start; j < b.size(); ++j) {
                if (b[j] >= x) {
                    count += b[j] == x ? 1 : 0;
                    // The start stays on the matched element, not after it, so a repeat in a
                    // matches again: 4, 4, 9 against 4, 7 counts 2, or 1 with distinct. Repeats in
                    // b add nothing.
                    start = j;
                    break;
                }
            }
        }
        return count;
    }
} // namespace

int CountCommonSorted(const std::vector<int>& a, const std::vector<int>& b)
{
    return countCommon(a, b, false);
}

int CountCommonSortedDistinct(const std::vector<int>& a, const std::vector<int>& b)
{
    return countCommon(a, b, true);
}

std::vector<int> CrosstabChosenCases(const std::vector<ValueEntry>& values, const QStringList& chosenLabels,
    const std::function<QString(const QString& value)>& labelOf)
{
    std::vector<int> cases;
    for (const ValueEntry& v : values)
        if (chosenLabels.contains(labelOf ? labelOf(v.value) : v.value))
            cases.insert(cases.end(), v.records.begin(), v.records.end());
    // unique removes only neighbouring duplicates, so the sort must come first; a record under
    // several chosen values then appears once, in ascending order.
    std::sort(cases.begin(), cases.end());
    cases.erase(std::unique(cases.begin(), cases.end()), cases.end());
    return cases;
}

// A null chosenCases means no choice of cases and takes the items' own frequencies, while an empty
// list leaves every sum at 0. Items with a sum of 0 stay in the result.
std::vector<ItemFrequency> CrossWordFrequencies(const std::vector<CrosstabItem>& items,
    const std::vector<int>* chosenCases, const std::function<std::vector<ItemHit>(int record)>& recordHits, int limit)
{
    std::vector<double> sums(items.size(), 0.0);
    if (!chosenCases) {
        for (size_t i = 0; i < items.size(); ++i)
            sums[i] = items[i].frequency;
    } else if (recordHits) {
        for (int record : *chosenCases)
            for (const ItemHit& h : recordHits(record))
                if (h.item >= 0 && size_t(h.item) < sums.size())
                    sums[size_t(h.item)] += h.weight;
    }
    std::vector<ItemFrequency> out;
    out.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        out.push_back({ items[i].text, std::round(sums[i]) });
    std::stable_sort(out.begin(), out.end(), [](const ItemFrequency& a, const ItemFrequency& b) {
        if (a.frequency != b.frequency)
            return a.frequency > b.frequency;
        return a.item.compare(b.item) < 0;
    });
    // The cut follows the sort, so the most frequent items remain. A negative limit keeps all of
    // them, and 0 keeps none.
    if (limit >= 0 && int(out.size()) > limit)
        out.resize(size_t(limit));
    return out;
}

} // namespace vx
