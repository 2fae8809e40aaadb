// The crosstab's reading of the last run, the engine and the data module.
#include "crosstab/ui/CrosstabLink.h"

#include "common/environment/ProjectState.h"
#include "common/ui/ProgramProgress.h"
#include "data/labels/ValueLabels.h"
#include "data/periods/DatePeriods.h"
#include "data/project/DataModule.h"
#include "engine/ZV_Common_Interface.h"
#include "engine/lists/FastStringList.h"
#include "engine/run/AnalysisRun.h"
#include "engine/run/EngineSession.h"
#include "engine/run/Session.h"
#include "engine/wordlists/WordLists.h"
#include "mainwindow/MainState.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace vx
{

namespace
{
    // Copies the last run's lists into a CrosstabRun, and lets EngineCrosstabSource translate
    // between the positions of its items and the lines of the engine's record table. The source's
    // constructor has the table made, and reading a record's hits then depends on that table
    // staying in place. There is one such table for the whole program, so asking for other items
    // replaces it under a source made earlier. The remaining functions collect located hits for
    // comparisons, read a variable's values by walking the data, and store statistics in the
    // included list and sort it.
    constexpr int kDateField = 9;
    constexpr int kDateTimeField = 11;
    // The rank of a text without a dictionary entry, at the top of the 32-bit range.
    // SortIncludedList stores it divided by 100, as 21474836.47.
    constexpr qint64 kNotACategory = std::numeric_limits<qint32>::max();

    // The items the engine's record table was last made for, in its order, with their kinds.
    struct TableItems {
        QStringList items;
        QByteArray kinds;
    };
    TableItems& tableItems()
    {
        // One note for the whole program, matching the single engine table (number 0) that the
        // calls here use. It has to change whenever that table does.
        static TableItems made;
        return made;
    }

} // namespace

std::vector<ValueEntry> ReadValueList(const RunResults& run, int variable)
{
    // An index outside the run's lists, such as the -1 of a failed search, gives an empty list.
    std::vector<ValueEntry> values;
    if (variable < 0 || size_t(variable) >= run.IndependentValueLists.size())
        return values;
    const FastStringList& list = *run.IndependentValueLists[size_t(variable)];
    values.reserve(size_t(list.count()));
    for (int i = 0; i < list.count(); ++i) {
        ValueEntry e { list.at(i), list.GetStat(i, 1), list.GetStat(i, 2), {} };
        // An entry without a record keeps its two statistics and has no case numbers.
        if (const ItemType* r = list.record(i))
            e.records.assign(r->caseNumbers.begin(), r->caseNumbers.end());
        values.push_back(std::move(e));
    }
    return values;
}

std::vector<RecordHits> ComparisonHits(const QStringList& items, bool leftoverList)
{
    // Per record ("R"): summed over the items for the leftover list or once the engine has moved the
    // leftover words into categories, else item by item.
    EngineExpressionLocations locations;
    // The summing calls take all the items as one text, with one item on each line.
    const QString text = items.join(QStringLiteral("\r\n"));
    if (leftoverList) {
        ContentAnalysis_LeftoverLocationSum(text, QStringLiteral("R"), 0, false, 0, 0, 0, locations);
    } else if (ContentAnalysis_LeftoverToCategoryIsFinished(0)) {
        ContentAnalysis_CategoryLocationSum(text, QStringLiteral("R"), 0, false, 0, 0, 0, locations);
    } else {
        for (const QString& item : items) {
            // A fresh list for each item, appended afterwards: a record that holds two of the
            // items can appear twice in the result.
            EngineExpressionLocations one;
            ContentAnalysis_LeftoverToCategoryLocationDefault(item, QStringLiteral("R"), 0, one);
            locations += one;
        }
    }
    std::vector<RecordHits> hits;
    hits.reserve(size_t(locations.size()));
    // Weights become whole counts here, with halves rounded away from zero: 2.5 counts as 3.
    for (const EngineExpressionLocation& l : locations)
        hits.push_back({ int(l.RecordNumber), int(std::lround(l.Weight)) });
    return hits;
}

ComparisonOptions ComparisonOptionsFor(DataModule& data, const QString& variable, int periodKind)
{
    ComparisonOptions o;
    const VariableDateKind date = DateKindOf(data, variable);
    o.dateVariable = date.isDate;
    o.periodKind = periodKind;
    // For a variable that is no date the three functions stay empty. For a date they capture the
    // period kind and the format by value, so the options do not depend on later changes of the
    // settings.
    if (date.isDate) {
        const TableDateFormat dates = data.dateSettings().TableDates;
        o.keyOf = [periodKind, dates](const QString& v) { return DateToPeriodKey(v, periodKind, dates); };
        o.dateTimeOf = [dates](const QString& v) { return ReadDateValue(v, dates); };
        o.keyOrder = [periodKind, dates](const QString& key) { return PeriodKeyOrder(key, periodKind, dates); };
    }
    return o;
}

std::vector<ComparisonPoint> TabulateItemsByValue(
    const Session& session, const QStringList& items, const QString& variable, int periodKind)
{
    // The position in the project's list of independent variables is also the index of the
    // variable's value list in the results. An unknown variable gives no points.
    const int index = int(session.project().IndependentVariables.indexOf(variable));
    if (index < 0)
        return {};
    std::vector<RecordHits> hits;
    for (const QString& item : items) {
        EngineExpressionLocations locations;
        ContentAnalysis_CategoryLocationDefault(item, QStringLiteral("R"), 0, locations);
        // The item is looked for as a leftover word only when it has no hits as a category, so the
        // two kinds of hits are not mixed for one item.
        if (locations.isEmpty())
            ContentAnalysis_LeftoverLocationDefault(item, QStringLiteral("R"), 0, locations);
        for (const EngineExpressionLocation& l : locations)
            hits.push_back({ int(l.RecordNumber), int(std::lround(l.Weight)) });
    }
    return CountHitsByValue(ReadValueList(session.lastOutcome().results, index), hits,
        ComparisonOptionsFor(session.data(), variable, periodKind));
}

CrosstabRun ReadCrosstabRun(const Session& session)
{
    CrosstabRun run;
    // Needs the outcome of a run: the included list and the case word counts are dereferenced
    // without a test.
    const RunOutcome& last = session.lastOutcome();
    const FastStringList& included = *last.included;
    run.items.reserve(size_t(included.count()));
    // The order of the included list becomes the numbering of the items, which the item numbers in
    // the source's hits refer to.
    for (int i = 0; i < included.count(); ++i)
        run.items.push_back(
            { included.at(i), included.GetStat(i, 1), included.GetStat(i, 2), IsAddedWordEntry(included, i) });
    const FastStringList& cases = *last.results.CaseWordCounts;
    run.cases.reserve(size_t(cases.count()));
    for (int i = 0; i < cases.count(); ++i)
        run.cases.push_back({ cases.at(i).toInt(), double(cases.object(i)) });
    for (size_t v = 0; v < last.results.IndependentValueLists.size(); ++v)
        run.valueLists.push_back(ReadValueList(last.results, int(v)));
    for (qsizetype i = 0; i < session.project().TextVariables.size(); ++i)
        run.documentTokens.push_back(last.results.VariableTokenTotals.value(i));
    run.totalTokens = last.report.RunTotals.TotalTokens;
    return run;
}

void EnsureRecordFrequencyTable(const QStringList& items, const QByteArray& kinds)
{
    TableItems& made = tableItems();
    // The order and the kinds must match as well as the names, because frequencies are read by
    // position. The same items in another order need a new table.
    if (ContentAnalysis_RecordCategoryFrequenciesTableExists(0) && made.items == items && made.kinds == kinds)
        return;
    if (ContentAnalysis_RecordCategoryFrequenciesTableExists(0))
        ContentAnalysis_DeleteRecordCategoryFrequenciesTable(0);
    ShowProgress(QCoreApplication::translate("CrosstabLink", "Computing record frequency table"), false, 0);
    const QString text = items.join(QStringLiteral("\r\n"));
    // Without kinds, or when the engine does not make the table by kinds, the table is made from
    // the names alone.
    if (kinds.isEmpty() || !ContentAnalysis_CreateRecordItemFrequenciesTable(text, kinds, 0))
        ContentAnalysis_CreateRecordCategoryFrequenciesTable(text, 0);
    // The calling thread waits here until the engine is done, asking for the progress about three
    // times a second.
    while (!ContentAnalysis_RecordCategoryFrequenciesTableIsFinished(0)) {
        const int p = ContentAnalysis_RecordCategoryFrequenciesTableProgress(0);
        ShowProgress(
            QCoreApplication::translate("CrosstabLink", "Computing record frequency table ") + QString::number(p),
            false, p);
        QThread::msleep(300);
    }
    ShowProgress(QString(), false, 0);
    // Noted once the table is finished, so that the next call with the same lines returns at once.
    made = { items, kinds };
}

void ForgetRecordFrequencyTable()
{
    if (ContentAnalysis_RecordCategoryFrequenciesTableExists(0))
        ContentAnalysis_DeleteRecordCategoryFrequenciesTable(0);
    // With the note cleared along with the table, the next request computes anew even for the same
    // items.
    tableItems() = {};
}

EngineCrosstabSource::EngineCrosstabSource(const CrosstabRun& run)
{
    // The engine's table holds each item once, in text order: an added word is counted as a word ('W');
    // a category that shares its name with one is counted by the dictionary's hits only ('C'); any other
    // item is the category of its name, or else the word ('?'), as the engine finds it.
    QSet<QString> words;
    // A pass of its own, because a category can come before the added word that shares its name,
    // and its kind depends on that word.
    for (const CrosstabItem& item : run.items)
        if (item.word)
            words.insert(item.text);
    using Key = std::pair<QString, char>;
    std::vector<Key> keys;
    keys.reserve(run.items.size());
    for (const CrosstabItem& item : run.items) {
        items_.append(item.text);
        keys.push_back({ item.text, item.word ? 'W' : words.contains(item.text) ? 'C' : '?' });
    }
    // The sorted keys without repeats are the lines of the table. Run items b, a, b without added
    // words give the lines a, b and the table positions 1, 0, 1.
    std::vector<Key> ordered = keys;
    std::sort(ordered.begin(), ordered.end());
    ordered.erase(std::unique(ordered.begin(), ordered.end()), ordered.end());
    tableIndex_.reserve(keys.size());
    for (const Key& k : keys)
        tableIndex_.push_back(int(std::lower_bound(ordered.begin(), ordered.end(), k) - ordered.begin()));
    // Each line's run items lie together in runItems_, from firstRunItem_[t] up to but not
    // including firstRunItem_[t + 1]. Counting one place ahead and then summing gives the starts:
    // for the positions 1, 0, 1 the counts 0, 1, 2 become 0, 1, 3.
    firstRunItem_.assign(ordered.size() + 1, 0);
    for (const int t : tableIndex_)
        ++firstRunItem_[size_t(t) + 1];
    for (size_t t = 1; t < firstRunItem_.size(); ++t)
        firstRunItem_[t] += firstRunItem_[t - 1];
    runItems_.resize(tableIndex_.size());
    // The next free place of each line, starting at the line's first. Run items are placed in
    // rising order, so they stay in order within a line: the example gives 1, 0, 2.
    std::vector<int> filled(firstRunItem_.begin(), firstRunItem_.end() - 1);
    for (size_t i = 0; i < tableIndex_.size(); ++i)
        runItems_[size_t(filled[size_t(tableIndex_[i])]++)] = int(i);
    // A short cut for lines with a single run item. In the example line a holds item 1, while line
    // b, shared by items 0 and 2, keeps -1 and goes through the ranges.
    onlyRunItem_.assign(ordered.size(), -1);
    for (size_t t = 0; t < ordered.size(); ++t)
        if (firstRunItem_[t + 1] - firstRunItem_[t] == 1)
            onlyRunItem_[t] = runItems_[size_t(firstRunItem_[t])];
    // No table is asked for when there are no items; the reading methods return early on the same
    // condition.
    if (items_.isEmpty())
        return;
    QStringList lines;
    QByteArray kinds;
    lines.reserve(qsizetype(ordered.size()));
    for (const Key& k : ordered) {
        lines.append(k.first);
        kinds.append(k.second);
    }
    // Without a namesake or an added word the table is the one other windows ask for by names alone.
    if (words.isEmpty())
        kinds.clear();
    EnsureRecordFrequencyTable(lines, kinds);
}

std::vector<ItemHit> EngineCrosstabSource::recordHits(int record)
{
    if (items_.isEmpty())
        return {};
    // The engine hands the record's cells that are not 0, by table position; an older engine hands
    // the whole row.
    std::vector<ItemHit> hits;
    const bool sparse = ContentAnalysis_ReadRecordItemFrequencies(
        record, 0, [&](const EngineItemFrequency* cells, qsizetype count, qsizetype lines) {
            checkPositions(cells, count, lines);
            hits.reserve(size_t(count));
            for (qsizetype i = 0; i < count; ++i) {
                const EngineItemFrequency& c = cells[i];
                // The frequency of a line goes to each run item that shares it, so a repeated item
                // gets its full count every time.
                for (int k = firstRunItem_[c.Item]; k < firstRunItem_[c.Item + 1]; ++k)
                    hits.push_back({ runItems_[size_t(k)], c.Frequency });
            }
        });
    if (!sparse)
        return denseRecordHits(record);
    // In the run's item order, which the table's need not be (it is when the list is sorted by text).
    const auto byItem = [](const ItemHit& a, const ItemHit& b) { return a.item < b.item; };
    // Testing first costs one pass and spares the sort for lists that are already in order.
    if (!std::is_sorted(hits.begin(), hits.end(), byItem))
        std::sort(hits.begin(), hits.end(), byItem);
    return hits;
}

void EngineCrosstabSource::addRecordHits(int record, std::span<double> cells, bool occurrence)
{
    if (items_.isEmpty())
        return;
    const bool sparse = ContentAnalysis_ReadRecordItemFrequencies(
        record, 0, [&](const EngineItemFrequency* read, qsizetype count, qsizetype lines) {
            // All checked before the first is added: a bad answer adds nothing.
            checkPositions(read, count, lines);
            const int* first = firstRunItem_.data();
            const int* runItems = runItems_.data();
            const int* only = onlyRunItem_.data();
            double* out = cells.data();
            const size_t size = cells.size();
            // The cells a record adds to are scattered over its column: each is asked for a few cells
            // ahead, so that their loads overlap instead of waiting one after another.
            constexpr qsizetype kAhead = 8;
            for (qsizetype i = 0; i < count; ++i) {
                if (i + kAhead < count) {
                    // A line shared by several items has -1 here, which becomes a huge unsigned
                    // number, fails the comparison and is simply not fetched ahead.
                    const size_t ahead = size_t(only[read[i + kAhead].Item]);
                    if (ahead < size)
                        __builtin_prefetch(out + ahead, 1);
                }
                const double w = read[i].Frequency;
                // A weighted hit below 1 is still an occurrence of the item in the case.
                if (!(w > 0))
                    continue;
                // For occurrences a weight of 0.4 and one of 7 both add 1; otherwise the weight
                // itself is added.
                const double add = occurrence ? 1.0 : w;
                const int one = only[read[i].Item];
                if (one >= 0) {
                    // Cells may cover fewer items than the run has: items past its end are left
                    // out.
                    if (size_t(one) < size)
                        out[one] += add;
                    continue;
                }
                const int end = first[read[i].Item + 1];
                for (int k = first[read[i].Item]; k < end; ++k) {
                    const size_t item = size_t(runItems[k]);
                    if (item < size)
                        out[item] += add;
                }
            }
        });
    if (!sparse)
        CrosstabEngine::addRecordHits(record, cells, occurrence);
}

void EngineCrosstabSource::checkPositions(const EngineItemFrequency* cells, qsizetype count, qsizetype lines) const
{
    // firstRunItem_ has one entry more than there are lines. With the lines a and b it has three,
    // so 2 positions are allowed and a cell naming item 2 is refused by the check of single cells.
    const size_t positions = firstRunItem_.size() - 1;
    // The engine keeps every cell below its table's number of lines, so a table of no more lines than
    // this source's positions names none beyond them: one comparison instead of a pass over the cells,
    // whose reads of memory overlapped no work and took about a quarter of the crosstab's count.
    if (lines >= 0 && size_t(lines) <= positions)
        return;
    for (qsizetype i = 0; i < count; ++i)
        if (cells[i].Item >= positions)
            throw std::runtime_error("the engine gave a frequency for item " + std::to_string(cells[i].Item) + " of "
                + std::to_string(positions) + " items");
}

std::vector<ItemHit> EngineCrosstabSource::denseRecordHits(int record) const
{
    EngineDoubles f;
    ContentAnalysis_RecordCategoryFrequencies(record, 0, f);
    // An empty answer means a record without hits, not an error.
    if (f.isEmpty())
        return {};
    if (f.size() < items_.size())
        throw std::runtime_error("the engine gave " + std::to_string(f.size()) + " frequencies for "
            + std::to_string(items_.size()) + " items");
    std::vector<ItemHit> hits;
    // Going by run item instead of by table line gives the hits in item order without a sort, and
    // gives repeated items the same value.
    for (size_t i = 0; i < tableIndex_.size(); ++i) {
        const double v = f[tableIndex_[i]];
        if (v != 0)
            hits.push_back({ int(i), v });
    }
    return hits;
}

std::vector<DocumentHits> EngineCrosstabSource::documentHits(int item)
{
    // An item number outside the run's list gives no hits.
    if (item < 0 || item >= items_.size())
        return {};
    EngineExpressionLocations locations;
    const QString text = items_[item];
    ContentAnalysis_CategoryLocationSum(text, QStringLiteral("D"), 0, false, 0, 0, 0, locations);
    // Leftover words are asked only when the text has no hits as a category. Weights are passed on
    // unrounded, unlike in ComparisonHits.
    if (locations.isEmpty())
        ContentAnalysis_LeftoverLocationSum(text, QStringLiteral("D"), 0, false, 0, 0, 0, locations);
    std::vector<DocumentHits> out;
    out.reserve(size_t(locations.size()));
    for (const EngineExpressionLocation& l : locations)
        out.push_back({ int(l.RecordNumber), int(l.DocumentVariable), l.Weight });
    return out;
}

VariableDateKind DateKindOf(DataModule& data, const QString& variable)
{
    VariableDateKind k;
    try {
        const int type = data.fields().GetFieldTypeByName(variable);
        // A date with a time sets both flags, so isDate alone tells whether values can be grouped
        // into periods.
        k.isDate = type == kDateField || type == kDateTimeField;
        k.isDateTime = type == kDateTimeField;
    } catch (...) {
        // A variable the table does not have is no date: its values are grouped as they are.
        k = {};
    }
    return k;
}

std::vector<std::optional<double>> ReadCrossedValues(DataModule& dm, const CrosstabRun& run, const QString& variable)
{
    // One place for each case of the run, in the run's order. Cases that the walk does not meet,
    // and those with an empty, missing or unreadable value, stay without a value.
    std::vector<std::optional<double>> values(run.cases.size());
    std::unordered_map<int, size_t> position;
    for (size_t i = 0; i < run.cases.size(); ++i)
        position.emplace(run.cases[i].record, i);
    const bool isDate = DateKindOf(dm, variable).isDate;
    // The walk moves the data module's current record, so the controls are disabled for its length
    // and enabled again on both ways out.
    dm.controls().DisableDataControls();
    const int saved = dm.DataRecNo();
    try {
        dm.DataFirst();
        while (!dm.DataEof()) {
            const auto it = position.find(dm.DataRecNo());
            if (it != position.end()) {
                const QString text = dm.GetStringByName(variable).trimmed();
                std::optional<double> v;
                if (!text.isEmpty() && !IsMissingCode(dm.variables(), variable, text)) {
                    if (isDate) {
                        v = ReadDateValue(text, dm.dateSettings().TableDates);
                    } else {
                        bool ok = false;
                        // The plain notation comes first, so 1.672 is read as one and a bit even
                        // where the user's locale groups thousands by points. The user's locale is
                        // tried for what the first reading refuses.
                        double x = QLocale::c().toDouble(text, &ok);
                        if (!ok)
                            x = QLocale().toDouble(text, &ok);
                        // Infinities, values that are not numbers and the code for a missing value
                        // can all parse as numbers, so they are kept out here.
                        if (ok && std::isfinite(x) && x != SystemMissing)
                            v = x;
                    }
                }
                values[it->second] = v;
            }
            dm.DataNext();
        }
    } catch (...) {
        dm.controls().EnableDataControls();
        throw;
    }
    // Returns to the record that was current before the walk, if there was one.
    if (saved > 0)
        dm.DataGoTo(saved);
    dm.controls().EnableDataControls();
    return values;
}

QString ColumnLabel(
    const ProjectVariables& variables, const QString& key, const QString& variable, bool isDate, int periodKind)
{
    return isDate ? PeriodKeyToLabel(key, periodKind) : GetValueLabel(variables, key, variable, false);
}

void StoreRowStatistic(FastStringList& list, int index, const RowStatistic& s, bool target)
{
    // An undefined result is stored as the value 0 with a probability of 1, which is 10000000 in
    // the stored scale.
    if (!s.defined()) {
        list.SetIntPair(index, 3, 0.0);
        list.SetIntPair(index, 4, 10000000.0);
    } else if (target) {
        // The added 1 keeps a defined value of 0 apart from an undefined one, which is stored as
        // 0. This statistic has no probability, so 0 is stored for it.
        list.SetIntPair(index, 3, std::nearbyint(s.value * 10000) + 1);
        list.SetIntPair(index, 4, 0.0);
    } else {
        // Values are kept in ten-thousandths and probabilities in ten-millionths: 3.84146 becomes
        // 38415 and 0.05 becomes 500000.
        list.SetIntPair(index, 3, std::nearbyint(s.value * 10000));
        list.SetIntPair(index, 4, isSystemMissing(s.probability) ? 10000000.0 : std::nearbyint(s.probability * 1e7));
    }
}

qint64 DictionaryRank(const QString& text, const FastStringList* index)
{
    if (!index)
        return kNotACategory;
    int i = -1;
    // The list's own comparison can treat different spellings as equal, so the walk goes on
    // through the equal entries until one matches exactly. It only moves forward from where Find
    // lands.
    if (index->Find(text, i))
        for (; i < index->count() && index->compareStrings(index->at(i), text) == 0; ++i)
            if (index->at(i) == text)
                return index->object(i);
    return kNotACategory;
}

void SortIncludedList(FastStringList& list, SortOrder order, const FastStringList* categoryIndex)
{
    switch (order) {
    case SortOrder::Keyword:
        // Switched off first, so that switching it on is a change even for a list already marked
        // as sorted.
        list.setSorted(false);
        list.setSorted(true);
        break;
    case SortOrder::KeywordFrequency:
        list.SortByStat(1, false);
        break;
    case SortOrder::CaseOccurrence:
        list.SortByStat(2, false);
        break;
    case SortOrder::Statistics:
        // Statistics 3 and 4 are the ones StoreRowStatistic writes, so this order and the next
        // depend on its having run for the list.
        list.SortByStat(3, true);
        break;
    case SortOrder::Probability:
        list.SortByStat(4, true);
        break;
    case SortOrder::DictionaryOrder: {
        // The rank goes into statistic 3 for the sort, which then gets its value back.
        QHash<QString, double> kept;
        for (int i = 0; i < list.count(); ++i) {
            // Kept by text because the sort moves the entries, so their old positions would no
            // longer lead to their values.
            kept.insert(list.at(i), list.GetStat(i, 3));
            // A rank of 250 is stored as 2.5, and texts outside the dictionary all get the same
            // high number.
            list.SetIntPair(i, 3, double(DictionaryRank(list.at(i), categoryIndex)) / 100.0);
        }
        list.SortByStat(3, true);
        for (int i = 0; i < list.count(); ++i)
            list.SetIntPair(i, 3, kept.value(list.at(i)));
        break;
    }
    }
}

} // namespace vx
