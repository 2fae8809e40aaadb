// Columns and counts of the crosstab.
#include "crosstab/table/CrosstabTable.h"

#include <QElapsedTimer>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <exception>
#include <unordered_map>

namespace vx
{

namespace
{
    // Builds the columns of a crosstab from a run and then fills the matrix of items by columns.
    // buildColumns makes the columns for the chosen kind of crossing, sorts them and maps each
    // case to its column; count relies on that map and on the column order, so it has to come
    // second. Counting goes by item for document variables, by pairs of items within a case for
    // other keywords, and by the case's column for the rest. A record that cannot be read is noted
    // in the report and the count goes on.
    constexpr int kProgressMs = 200;

    // Parsed in the C locale, so that the decimal sign does not depend on the user's settings. NaN
    // and infinity also become 0: a NaN key would break the strict order the sort needs.
    double asNumber(const QString& text)
    {
        bool ok = false;
        const double v = QLocale::c().toDouble(text.trimmed(), &ok);
        return ok && std::isfinite(v) ? v : 0.0;
    }

    // Orders keys by date when every key reads as one, else by number (0 for a text that is none).
    struct KeyOrder {
        bool byDate = false;
        std::function<std::optional<double>(const QString&)> dateValue;

        // One key that is no date sends all keys to the numeric reading, which overwrites the date
        // values set so far, so dates and plain numbers are not mixed in one order.
        std::vector<double> values(const std::vector<QString>& keys) const
        {
            std::vector<double> out(keys.size());
            if (byDate && dateValue) {
                bool all = true;
                for (size_t i = 0; i < keys.size() && all; ++i) {
                    const std::optional<double> d = dateValue(keys[i]);
                    all = d.has_value();
                    if (all)
                        out[i] = *d;
                }
                if (all)
                    return out;
            }
            for (size_t i = 0; i < keys.size(); ++i)
                out[i] = asNumber(keys[i]);
            return out;
        }
    };

    // The text that stands for an empty value is kept from periodKey, so those cases get a column
    // of their own instead of a period.
    QString periodKeyOf(const ColumnVariable& v, const QString& value)
    {
        const QString text = ColumnValueText(value);
        if (!v.isDate || !v.periodKey || text == QLatin1String("-9"))
            return text;
        return v.periodKey(text);
    }
} // namespace

// Adds to the cells, so the records of one column can be summed one after the other into the same
// span. The span has one place per item; hits outside it are left out.
void CrosstabEngine::addRecordHits(int record, std::span<double> cells, bool occurrence)
{
    for (const ItemHit& h : recordHits(record))
        // A weighted hit below 1 is still an occurrence of the item in the case.
        if (h.item >= 0 && size_t(h.item) < cells.size() && h.weight > 0)
            cells[size_t(h.item)] += occurrence ? 1.0 : h.weight;
}

QString ColumnValueText(const QString& value)
{
    if (value.isEmpty() || value == QLatin1String("\t"))
        return QStringLiteral("-9");
    return value;
}

void CrosstabTable::buildColumns(const CrosstabRun& run, const CrosstabChoice& choice)
{
    kind_ = choice.kind;
    what_ = choice.what;
    columns_.clear();
    report_ = {};
    counted_ = false;
    switch (choice.kind) {
    case CrossKind::OtherKeywords:
        for (const CrosstabItem& item : run.items)
            columns_.push_back({ item.text, item.cases, 0, {} });
        break;
    case CrossKind::CaseNumber:
        for (const CaseWords& c : run.cases)
            columns_.push_back({ QString::number(c.record), 1, c.words, { c.record } });
        break;
    case CrossKind::DocumentVariables:
        for (size_t i = 0; i < run.documentTokens.size(); ++i)
            columns_.push_back({ QString::number(i), double(run.analysedCases()), run.documentTokens[i], {} });
        break;
    case CrossKind::Variable:
        buildVariableColumns(run, choice.first);
        break;
    case CrossKind::Combination:
        buildCombinationColumns(run, choice);
        break;
    }
    // mapCases stores column indexes, so the columns must have their final order first.
    sortColumns(choice);
    mapCases(run);
    counts_.Init(int(run.items.size()), int(columns_.size()));
}

void CrosstabTable::buildVariableColumns(const CrosstabRun& run, const ColumnVariable& variable)
{
    if (variable.list < 0 || variable.list >= int(run.valueLists.size()))
        return;
    // Values that fall into the same period share one column.
    QHash<QString, int> position;
    for (const ValueEntry& entry : run.valueLists[size_t(variable.list)]) {
        // Two values with the same period key, of 3 and 5 cases, end in one column with 8 cases
        // and the records of both. Columns stand in the order their keys first appear until
        // sortColumns runs.
        const QString key = periodKeyOf(variable, entry.value);
        auto it = position.find(key);
        if (it == position.end()) {
            it = position.insert(key, int(columns_.size()));
            columns_.push_back({ key, 0, 0, {} });
        }
        CrosstabColumn& c = columns_[size_t(*it)];
        c.cases += entry.cases;
        c.tokens += entry.words;
        c.records.insert(c.records.end(), entry.records.begin(), entry.records.end());
    }
}

// Crosses the keys of the first variable with those of the second by intersecting their record
// lists. Pairs without a common case get no column, so 4 by 3 keys make at most 12.
void CrosstabTable::buildCombinationColumns(const CrosstabRun& run, const CrosstabChoice& choice)
{
    const int a = choice.first.list, b = choice.second.list;
    if (a < 0 || b < 0 || a >= int(run.valueLists.size()) || b >= int(run.valueLists.size()))
        return;
    std::unordered_map<int, double> words;
    for (const CaseWords& c : run.cases)
        words.emplace(c.record, c.words);

    // The cases of each key, values of one period gathered, in the lists' order.
    const auto group = [](const std::vector<ValueEntry>& list, const ColumnVariable& v) {
        std::vector<std::pair<QString, std::vector<int>>> keys;
        QHash<QString, int> position;
        for (const ValueEntry& e : list) {
            const QString key = periodKeyOf(v, e.value);
            auto it = position.find(key);
            if (it == position.end()) {
                it = position.insert(key, int(keys.size()));
                keys.push_back({ key, {} });
            }
            auto& records = keys[size_t(*it)].second;
            records.insert(records.end(), e.records.begin(), e.records.end());
        }
        // set_intersection needs both lists in ascending order, which joining the records of
        // several values can break.
        for (auto& k : keys)
            std::sort(k.second.begin(), k.second.end());
        return keys;
    };
    const auto keysA = group(run.valueLists[size_t(a)], choice.first);
    const auto keysB = group(run.valueLists[size_t(b)], choice.second);
    std::vector<int> common;
    for (const auto& [keyA, recordsA] : keysA)
        for (const auto& [keyB, recordsB] : keysB) {
            common.clear();
            std::set_intersection(
                recordsA.begin(), recordsA.end(), recordsB.begin(), recordsB.end(), std::back_inserter(common));
            if (common.empty())
                continue;
            double sum = 0;
            for (int r : common) {
                const auto it = words.find(r);
                if (it != words.end())
                    sum += it->second;
            }
            CrosstabColumn c;
            // sortColumns splits this key at the tabs and reads the first two parts. Keys 2 and 5
            // with 1200.4 words give 2, 5 and 1200, joined by tabs.
            c.key = keyA + QLatin1Char('\t') + keyB + QLatin1Char('\t') + QString::number(qint64(std::llround(sum)));
            c.cases = double(common.size());
            c.tokens = sum;
            c.records = common;
            columns_.push_back(std::move(c));
        }
}

void CrosstabTable::sortColumns(const CrosstabChoice& choice)
{
    // With other keywords column j has to stay item j, because count addresses the columns by item
    // index.
    if (columns_.size() < 2 || choice.kind == CrossKind::OtherKeywords)
        return;
    const size_t n = columns_.size();
    std::vector<QString> first(n), second(n);
    for (size_t i = 0; i < n; ++i) {
        if (choice.kind == CrossKind::Combination) {
            const QStringList f = columns_[i].key.split(QLatin1Char('\t'));
            first[i] = f.value(0);
            second[i] = f.value(1);
        } else {
            first[i] = columns_[i].key;
        }
    }
    const bool dates = choice.kind == CrossKind::Variable || choice.kind == CrossKind::Combination;
    const std::vector<double> k1 = KeyOrder { dates && choice.first.isDate, choice.dateValue }.values(first);
    std::vector<double> k2(n, 0.0);
    if (choice.kind == CrossKind::Combination)
        k2 = KeyOrder { choice.second.isDate, choice.dateValue }.values(second);
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i)
        order[i] = i;
    // Stable, so that columns with equal values, such as texts that all read as 0, keep the order
    // they were built in.
    std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) {
        if (k1[x] != k1[y])
            return k1[x] < k1[y];
        return k2[x] < k2[y];
    });
    std::vector<CrosstabColumn> sorted;
    sorted.reserve(n);
    for (size_t i : order)
        sorted.push_back(std::move(columns_[i]));
    columns_ = std::move(sorted);
}

// Inverts the columns' record lists, because count walks the cases and needs the column of each at
// once. Cases in no column keep -1 and are skipped there. The map holds one column per case, so if
// two columns name the same record the later one wins.
void CrosstabTable::mapCases(const CrosstabRun& run)
{
    caseColumn_.assign(run.cases.size(), -1);
    std::unordered_map<int, int> positionOfRecord;
    positionOfRecord.reserve(run.cases.size());
    for (size_t i = 0; i < run.cases.size(); ++i)
        positionOfRecord.emplace(run.cases[i].record, int(i));
    switch (kind_) {
    case CrossKind::CaseNumber:
    case CrossKind::Variable:
    case CrossKind::Combination:
        for (size_t c = 0; c < columns_.size(); ++c)
            for (int record : columns_[c].records) {
                const auto it = positionOfRecord.find(record);
                if (it != positionOfRecord.end())
                    caseColumn_[size_t(it->second)] = int(c);
            }
        break;
    // These two kinds put a case in several columns or do not count by case, so the map stays at
    // -1.
    case CrossKind::OtherKeywords:
    case CrossKind::DocumentVariables:
        break;
    }
}

// Counts each failure but keeps the text of the first one. Callers pass 0 for a record, item or
// column that does not apply.
void CrosstabTable::noteFailure(int record, int item, int column, const QString& reason)
{
    if (report_.unreadableRecords++ == 0)
        report_.firstFailure
            = QStringLiteral("Record %1 (item %2, column %3): %4").arg(record).arg(item).arg(column).arg(reason);
}

// Needs buildColumns before it with the same run, as caseColumn_ is read by case position. Returns
// false when progress asks to stop; counted_ then stays false although the matrix may hold part of
// the counts.
bool CrosstabTable::count(
    const CrosstabRun& run, CrosstabEngine& engine, const std::function<bool(int done, int total)>& progress)
{
    const int items = int(run.items.size());
    const int columnCount = int(columns_.size());
    // Counting by columns in one block of memory (see below) writes every cell of the matrix at its end.
    constexpr qint64 kMaxBlockCells = qint64(1) << 24;
    // The limit is 16777216 cells, 128 MiB of doubles: 2000 items by 5000 columns fit, 20000 by
    // 1000 do not. The product is taken in 64 bits, since that of two ints could overflow.
    const bool byBlock = kind_ != CrossKind::DocumentVariables && kind_ != CrossKind::OtherKeywords
        && kind_ != CrossKind::CaseNumber && qint64(items) * columnCount <= kMaxBlockCells;
    // Every cell from 0. A matrix of this shape already (made with the columns, or by a count before)
    // keeps its rows: clearing them, or leaving them to the block, costs less than giving them back and
    // taking them again.
    if (items > 0 && counts_.rowCount() == items && counts_.columnCount() == columnCount) {
        // The cells are not cleared on this path, so each way out of the block count has to run
        // keepBlock, a stopped count included; otherwise values of an earlier count would remain.
        if (byBlock)
            counts_.ForgetSort();
        else
            counts_.Fill(0.0);
    } else {
        counts_.Init(items, columnCount);
    }
    report_ = {};
    counted_ = false;
    const bool occurrence = what_ == CrossWhat::CaseOccurrence;
    QElapsedTimer shown;
    shown.start();
    // The caller hears of progress at most once in 200 ms, and can stop the count only at those
    // moments.
    const auto tick = [&](int done, int total) {
        if (!progress || shown.elapsed() < kProgressMs)
            return true;
        shown.restart();
        return progress(done, total);
    };

    // Read per item, not per record: the engine gives an item's hits with the document variable
    // counted from 1, as the matrix columns are.
    if (kind_ == CrossKind::DocumentVariables) {
        for (int i = 0; i < items; ++i) {
            try {
                for (const DocumentHits& h : engine.documentHits(i)) {
                    const int column = h.documentVariable;
                    if (column < 1 || column > int(columns_.size()))
                        continue;
                    counts_.Add(i + 1, column, occurrence ? 1.0 : h.weight);
                }
            } catch (const std::exception& e) {
                noteFailure(0, i + 1, 0, QString::fromUtf8(e.what()));
            }
            if (!tick(i + 1, items))
                return false;
        }
        counted_ = true;
        return true;
    }

    if (kind_ == CrossKind::OtherKeywords) {
        // Co-occurrences by case: cell (i, j) counts item i in the cases that hold item j.
        std::vector<ItemHit> present;
        for (size_t p = 0; p < run.cases.size(); ++p) {
            const int record = run.cases[p].record;
            try {
                // The hits are gathered before the first is counted, so a read that fails leaves
                // the matrix untouched for this case.
                present.clear();
                for (const ItemHit& h : engine.recordHits(record))
                    if (h.item >= 0 && h.item < items && h.weight > 0)
                        present.push_back(h);
                // For a case with item A of weight 3 and B of weight 1, cell (A, B) gains 3, (B,
                // A) gains 1 and the diagonal 3 and 1. With case occurrence all four gain 1.
                for (const ItemHit& j : present) {
                    columns_[size_t(j.item)].tokens += run.cases[p].words;
                    for (const ItemHit& i : present)
                        counts_.Add(i.item + 1, j.item + 1, occurrence ? 1.0 : i.weight);
                }
            } catch (const std::exception& e) {
                noteFailure(record, 0, 0, QString::fromUtf8(e.what()));
            }
            if (!tick(int(p) + 1, int(run.cases.size())))
                return false;
        }
        counted_ = true;
        return true;
    }

    // The cells are summed column by column in one block of memory, each column's items side by side, so
    // that a case's hits land near each other; the matrix, a row per item, would scatter them. Every
    // cell still sums its cases' values in their order, from 0. With a column per case (or too large a
    // block) the matrix is counted directly.
    std::vector<double> block;
    if (byBlock)
        block.assign(size_t(items) * size_t(columnCount), 0.0);
    // Into the matrix a stretch of items at a time, whose rows and columns' parts stay in the cache.
    const auto keepBlock = [&] {
        constexpr int kStretch = 64;
        double* rows[kStretch];
        for (int from = 0; from < items && !block.empty(); from += kStretch) {
            const int to = std::min(items, from + kStretch);
            for (int i = from; i < to; ++i)
                rows[i - from] = counts_.RowPtr(i + 1);
            for (int c = 0; c < columnCount; ++c) {
                const double* part = block.data() + size_t(c) * size_t(items);
                for (int i = from; i < to; ++i)
                    rows[i - from][c] = part[i];
            }
        }
    };
    for (size_t p = 0; p < run.cases.size(); ++p) {
        const int column = caseColumn_[p];
        if (column < 0)
            continue;
        const int record = run.cases[p].record;
        try {
            // Only the record's hits: most items are not in a given case.
            if (!block.empty()) {
                engine.addRecordHits(
                    record, std::span<double>(block.data() + size_t(column) * size_t(items), size_t(items)), occurrence);
            } else {
                for (const ItemHit& h : engine.recordHits(record))
                    if (h.item >= 0 && h.item < items && h.weight > 0)
                        counts_.Add(h.item + 1, column + 1, occurrence ? 1.0 : h.weight);
            }
        } catch (const std::exception& e) {
            noteFailure(record, 0, column + 1, QString::fromUtf8(e.what()));
        }
        if (!tick(int(p) + 1, int(run.cases.size()))) {
            keepBlock();
            return false;
        }
    }
    keepBlock();
    counted_ = true;
    return true;
}

} // namespace vx
