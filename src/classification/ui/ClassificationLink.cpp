// The classification window's reading of the last run and the engine (see ClassificationLink.h).
#include "classification/ui/ClassificationLink.h"

#include "classification/Learning.h"

#include "common/environment/ProjectState.h"
#include "crosstab/table/CrosstabTable.h"
#include "crosstab/ui/CrosstabLink.h"
#include "data/casedesc/CaseDescription.h"
#include "data/project/DataModule.h"
#include "data/text/FieldText.h"
#include "engine/ZV_Common_Interface.h"
#include "engine/lists/FastStringList.h"
#include "engine/run/AnalysisRun.h"
#include "engine/run/Session.h"
#include "engine/wordlists/WordLists.h"

#include <QHash>

#include <algorithm>
#include <memory>
#include <numeric>
#include <stdexcept>

namespace vx
{

// Gathers what classification needs from the last run: the features with their totals, the cases
// with their word counts and classes, and functions that fetch one case's frequencies from the
// engine on request. The classes come from a crosstab built on the variable to predict. The
// engine's table is ordered by feature text, so rows are read through a column index that puts
// them back in the order of the features given. The functions returned hold that index, so they
// fit only the feature list they were made for.
ClassificationRun ReadClassificationRun(const Session& session, const QString& variable)
{
    const int list = int(session.project().IndependentVariables.indexOf(variable));
    if (list < 0)
        throw std::runtime_error(("not an independent variable: " + variable).toStdString());
    const CrosstabRun run = ReadCrosstabRun(session);
    ClassificationRun r;
    for (const CrosstabItem& item : run.items) {
        r.features << item.text;
        r.featureTotals.push_back(item.frequency);
        r.featureCases.push_back(item.cases);
    }
    for (const CaseWords& c : run.cases) {
        r.caseNumbers.push_back(c.record);
        r.caseWords.push_back(c.words);
    }
    r.processedCases = session.lastOutcome().results.ProcessedCaseCount;
    r.totalWords = run.totalTokens;

    // The crosstab knows the variable by its position among the independent variables, which is
    // why the name was turned into a list number first.
    CrosstabChoice choice;
    choice.kind = CrossKind::Variable;
    choice.first.list = list;
    CrosstabTable table;
    table.buildColumns(run, choice);
    for (const CrosstabColumn& c : table.columns()) {
        r.classValues << c.key;
        r.classLabels << ColumnLabel(session.data().variables(), c.key, variable, false, -1);
        r.classCases.push_back(c.cases);
        r.classWords.push_back(c.tokens);
    }
    // One class number per case, in the run's case order; it is an index into classValues, so
    // reordering the cases below leaves the numbers valid.
    r.caseClass = table.caseColumns();
    // The run lists its cases in the text order of their numbers (1, 10, 100, 11...); the records follow
    // case order, which the error review and a published model's examples show.
    std::vector<size_t> order(r.caseNumbers.size());
    // After the sort, order[i] is the old position of the case that belongs at i: case numbers 1,
    // 10, 2 give the order 0, 2, 1.
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(
        order.begin(), order.end(), [&r](size_t a, size_t b) { return r.caseNumbers[a] < r.caseNumbers[b]; });
    // The three lists run side by side (the crosstab gives a class to each case of the run's list).
    ClassificationRun sorted = r;
    // Reads from r and writes to the copy, because moving values within one list would overwrite
    // some still to be read.
    for (size_t i = 0; i < order.size(); ++i) {
        sorted.caseNumbers[i] = r.caseNumbers[order[i]];
        sorted.caseWords[i] = r.caseWords[order[i]];
        sorted.caseClass.at(i) = r.caseClass.at(order[i]);
    }
    return sorted;
}

namespace
{
    // The engine keeps one table made for the items in text order: the column of each feature there.
    std::vector<int> engineTableColumns(const QStringList& features, QStringList* ordered = nullptr)
    {
        // Features "tree", "apple", "moon" sort to apple, moon, tree, so the columns returned are
        // 2, 0, 1.
        QStringList sorted = features;
        std::sort(sorted.begin(), sorted.end());
        QHash<QString, int> position;
        // For a feature listed twice the later position replaces the earlier, so both entries
        // point to the same column.
        for (qsizetype i = 0; i < sorted.size(); ++i)
            position.insert(sorted[i], int(i));
        std::vector<int> columns;
        for (const QString& f : features)
            columns.push_back(position.value(f));
        if (ordered)
            *ordered = std::move(sorted);
        return columns;
    }
} // namespace

std::function<std::vector<double>(int caseNumber)> EngineCaseFrequencies(const QStringList& features)
{
    // Rows are read back in feature order.
    QStringList ordered;
    auto index = std::make_shared<std::vector<int>>(engineTableColumns(features, &ordered));
    // The table has to be made from the sorted list, as the index counts positions in that order.
    if (!features.isEmpty())
        EnsureRecordFrequencyTable(ordered);
    const int count = int(features.size());
    return [index, count](int caseNumber) -> std::vector<double> {
        if (count == 0)
            return {};
        EngineDoubles f;
        ContentAnalysis_RecordCategoryFrequencies(caseNumber, 0, f);
        // An empty row is handed on as empty, which keeps an unknown case apart from one whose
        // frequencies are all zero.
        if (f.isEmpty())
            return {};
        if (f.size() < count)
            throw std::runtime_error("the engine gave too few frequencies for case " + std::to_string(caseNumber));
        std::vector<double> out(size_t(count) + 1, 0.0);
        // With the columns 2, 0, 1 an engine row 5, 0, 3, 8 becomes 3, 5, 0 and then the total 8.
        for (int i = 0; i < count; ++i)
            out[size_t(i)] = f[(*index)[size_t(i)]];
        out[size_t(count)] = f.size() > count ? f[count] : 0.0;
        return out;
    };
}

std::function<CasePositiveCounts(int caseNumber)> EngineCasePositiveFrequencies(const QStringList& features)
{
    // Making this function also makes sure of the engine's table, which the direct call for
    // positive values below relies on too.
    const std::function<std::vector<double>(int)> rows = EngineCaseFrequencies(features);
    // The features of every column of the engine's table, by column.
    const std::vector<int> columns = engineTableColumns(features);
    auto featuresOf = std::make_shared<std::vector<std::pair<int, int>>>();
    for (size_t i = 0; i < columns.size(); ++i)
        featuresOf->emplace_back(columns[i], int(i));
    // Sorted by column for the binary search; pairs are used because features listed twice share a
    // column.
    std::sort(featuresOf->begin(), featuresOf->end());
    const int count = int(features.size());
    return [rows, featuresOf, count](int caseNumber) -> CasePositiveCounts {
        CasePositiveCounts out;
        if (count == 0)
            return out;
        EngineDoubles f;
        // When the engine does not deliver positive values, the whole row is read and reduced to
        // the same form.
        if (!ContentAnalysis_RecordCategoryPositiveFrequencies(caseNumber, 0, f)) {
            std::vector<double> all = rows(caseNumber);
            if (all.size() > size_t(count))
                out.engineTotal = all[size_t(count)];
            out.values = NaiveBayes::PositiveValues(all, count);
            return out;
        }
        if (f.isEmpty())
            return out;
        // The row's length, its last value, then (column, value) pairs by ascending column.
        const qsizetype length = qsizetype(f[0]);
        if (length < count)
            throw std::runtime_error("the engine gave too few frequencies for case " + std::to_string(caseNumber));
        // With 3 features, the row 4, 8, 0, 5, 2, 3 has length 4 and total 8, then 5 in column 0
        // and 3 in column 2. In a longer row the last value is not the total, which is then taken
        // from the pair for column count.
        if (length == count + 1)
            out.engineTotal = f[1];
        for (qsizetype k = 2; k + 1 < f.size(); k += 2) {
            const int column = int(f[k]);
            if (column == count && length > count + 1)
                out.engineTotal = f[k + 1];
            // Feature numbers start at 0, so -1 finds the first pair of the column.
            auto it = std::lower_bound(featuresOf->begin(), featuresOf->end(), std::pair { column, -1 });
            for (; it != featuresOf->end() && it->first == column; ++it)
                out.values.emplace_back(it->second, f[k + 1]);
        }
        // The pairs came in column order; callers get them by feature number.
        std::sort(out.values.begin(), out.values.end());
        return out;
    };
}

QString CaseDescription(Session& session, int caseNumber)
{
    if (session.project().CaseDescriptionTemplate.isEmpty())
        return {};
    try {
        return GetDesc(session.data(), session.project(), caseNumber, true);
    } catch (const std::exception&) {
        // A case whose description cannot be made is shown without one.
        return {};
    }
}

QString CaseDocumentText(Session& session, int caseNumber)
{
    // This moves the data to the case and does not move it back afterwards.
    session.data().DataGoTo(caseNumber);
    const QStringList& documents = session.project().TextVariables;
    const CaseReading reading = session.caseReading();
    if (documents.size() == 1)
        return GetFieldPlainText(session.data(), documents.first(), reading);
    QString text;
    for (const QString& name : documents)
        text += '[' + name + "]\n\n" + GetFieldPlainText(session.data(), name, reading) + "\n\n";
    return text;
}

} // namespace vx
