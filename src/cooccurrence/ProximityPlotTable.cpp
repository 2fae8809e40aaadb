// The proximity table read from the work files, its sentences and the choice and order of plotted items.
#include "cooccurrence/ProximityPlotTable.h"

#include "clustering/WorkFiles.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace vx
{

// Builds the table of items that co-occur with chosen targets and derives from it what a plot
// shows: bullets, sentences, axis steps and the choice and order of keywords. Reading passes once
// over the matrix rows and keeps just the diagonal, the targets' rows and their columns, so memory
// grows with the number of targets and not with the square of the items. Exceptions end up in the
// table's error text. The other functions work on the finished rows and look targets and keywords
// up by label.
ProximityPlotTable ReadProximityPlotTable(const QString& workFolder, const QStringList& targets)
{
    ProximityPlotTable table;
    try {
        const QString listPath = WorkFilePath(workFolder, kItemListFile);
        const QString matrixPath = WorkFilePath(workFolder, kProximityFile);
        if (!QFileInfo::exists(listPath) || !QFileInfo::exists(matrixPath))
            throw WorkFileError(
                QCoreApplication::translate("ProximityPlotTable",
                    "The co-occurrence results are missing (%1 or %2 in %3): compute "
                    "the co-occurrences again.")
                    .arg(QString::fromLatin1(kItemListFile), QString::fromLatin1(kProximityFile), workFolder)
                    .toStdString());
        table.labels = ParseItemList(ReadTextLines(listPath));
        const int n = int(table.labels.size());
        // The target of each item number (0: not a target), and the columns a target row needs.
        std::vector<int> targetOf(size_t(n) + 1, 0);
        std::vector<int> targetItems;
        for (const QString& target : targets) {
            const int k = int(table.labels.indexOf(target)) + 1;
            // indexOf gives -1 for an unknown label, so k is 0 and the target is ignored. A target
            // listed twice is taken once, or its rows would appear twice.
            if (k >= 1 && targetOf[size_t(k)] == 0) {
                targetOf[size_t(k)] = k;
                targetItems.push_back(k);
            }
        }
        // Kept: the diagonal, every target's row, and every row's cells in the targets' columns.
        std::vector<qint32> own(size_t(n) + 1, 0);
        QHash<int, std::vector<std::pair<qint32, float>>> targetRows;
        std::vector<std::vector<std::pair<qint32, float>>> targetColumns(targetItems.size());
        ReadProximityRows(matrixPath, n, [&](int i, const std::vector<std::pair<qint32, float>>& cells) {
            // Row and item numbers count from 1, the cells from 0. The diagonal cell holds the
            // item's own count, which the differences below start from.
            own[size_t(i)] = cells[size_t(i - 1)].first;
            if (targetOf[size_t(i)] != 0)
                targetRows.insert(i, cells);
            // The column grows by one cell per row, so the cell of row o sits at index o - 1
            // provided the rows arrive in order from 1.
            for (size_t t = 0; t < targetItems.size(); ++t)
                targetColumns[t].push_back(cells[size_t(targetItems[t] - 1)]);
        });
        for (size_t t = 0; t < targetItems.size(); ++t) {
            const int k = targetItems[t];
            const qint32 targetCount = own[size_t(k)];
            for (int o = 1; o <= n; ++o) {
                // Pairs of two targets are left out, as is the target with itself.
                if (o == k || targetOf[size_t(o)] != 0)
                    continue;
                // The pair (i, j) with i <= j: above the diagonal of the smaller item's row.
                const std::pair<qint32, float> cell
                    = o < k ? targetColumns[t][size_t(o - 1)] : targetRows.value(k)[size_t(o - 1)];
                const double s = double(cell.second);
                // Written as a negation so that a NaN similarity is skipped along with 0 and
                // negative values; a NaN would also upset the sort.
                if (!(s > 0))
                    continue;
                ProximityRow row;
                row.target = table.labels.at(k - 1);
                row.keyword = table.labels.at(o - 1);
                row.cooccurs = cell.first;
                // With 12 for the keyword, 20 for the target and 5 together, doNot is 7 and
                // isAbsent 15.
                row.doNot = own[size_t(o)] - cell.first;
                row.isAbsent = targetCount - cell.first;
                row.similarity = s;
                table.rows.push_back(row);
            }
        }
        std::stable_sort(table.rows.begin(), table.rows.end(),
            [](const ProximityRow& a, const ProximityRow& b) { return a.similarity > b.similarity; });
    } catch (const std::exception& e) {
        // Rows gathered before the exception are dropped, so a partial table is not mistaken for a
        // full one. Labels already read remain, hence error is the field to test.
        table.rows.clear();
        table.error = QString::fromStdString(e.what());
    }
    return table;
}

QString StrengthBullets(double similarity)
{
    // A similarity of 0.5 gives 25 bullets. nearbyint takes halves to the even number in the
    // default rounding mode, so 0.25, which is 12.5, gives 12. Negative input gives an empty
    // string.
    const int count = std::max(0, int(std::nearbyint(similarity * 50)));
    return QString(count, QChar(0x2022));
}

QString CoefficientName(bool casesClustered, bool secondOrder, bool cosineFrequency, const QString& coefficientText)
{
    if (casesClustered || secondOrder || cosineFrequency)
        return QStringLiteral("Cosine");
    QString name = coefficientText;
    // The blank is cut first, then the apostrophe: "Name's index" becomes "Name's" and then
    // "Name". Text with neither is returned whole.
    const qsizetype blank = name.indexOf(QLatin1Char(' '));
    if (blank >= 0)
        name.truncate(blank);
    const qsizetype apostrophe = name.indexOf(QLatin1Char('\''));
    if (apostrophe >= 0)
        name.truncate(apostrophe);
    return name;
}

QString TimesText(qint64 count)
{
    // 0 takes the singular form too.
    return (count < 2 ? QCoreApplication::translate("ProximityPlotTable", "%1 time")
                      : QCoreApplication::translate("ProximityPlotTable", "%1 times"))
        .arg(count);
}

QString ProximityStatus(const ProximityRow& row)
{
    // The arguments go in through one arg() call, so a label that itself contains "%1" is not
    // filled in by a later replacement.
    return QChar(0x00A0)
        + QCoreApplication::translate(
            "ProximityPlotTable", "%1 appears along with %2 %3, and without it %4.  %5 appears without %6 %7.")
              .arg(row.keyword.toUpper(), row.target.toUpper(), TimesText(row.cooccurs), TimesText(row.doNot),
                  row.target, row.keyword, TimesText(row.isAbsent));
}

double RangeIncrement(double range)
{
    if (range < 0.1)
        return 0.01;
    if (range < 0.2)
        return 0.02;
    // This test must come before the final return, which serves the range from 0.2 up to but not
    // including 0.5: 0.15 gives 0.02, 0.3 gives 0.05 and 0.5 gives 0.1.
    if (range >= 0.5)
        return 0.1;
    return 0.05;
}

QStringList SelectBestKeywords(
    const std::vector<ProximityRow>& rows, const QStringList& targets, int highest, bool acrossAllTargets)
{
    struct Candidate {
        int target;
        QString keyword;
        int score;
    };
    std::vector<Candidate> candidates;
    for (const ProximityRow& row : rows) {
        const int t = int(targets.indexOf(row.target));
        // Scores are whole thousandths, so 0.1234 and 0.1231 both become 123 and the keyword
        // decides their order. Rows of labels that are not targets are passed over.
        if (t >= 0)
            candidates.push_back({ t, row.keyword, int(std::nearbyint(row.similarity * 1000)) });
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.score != b.score)
            return a.score > b.score;
        return a.keyword < b.keyword;
    });
    std::vector<int> counter(size_t(targets.size()), 0);
    QStringList chosen;
    QSet<QString> chosenSet;
    const QSet<QString> targetSet(targets.begin(), targets.end());
    for (const Candidate& c : candidates) {
        // The count rises even when the keyword is then refused as a target or as already chosen.
        // With highest = 2, a target whose second candidate was chosen earlier for another target
        // gets no replacement from its third, though that keyword may still come in through
        // another target.
        int& count = counter[size_t(c.target)];
        ++count;
        if (!chosenSet.contains(c.keyword) && !targetSet.contains(c.keyword) && count <= highest) {
            chosen << c.keyword;
            chosenSet.insert(c.keyword);
        }
        if (acrossAllTargets) {
            if (chosen.size() >= highest)
                break;
        } else if (std::all_of(counter.begin(), counter.end(), [highest](int v) { return v >= highest; })) {
            break;
        }
    }
    return chosen;
}

std::vector<PlotKeyword> PlotKeywords(const std::vector<ProximityRow>& rows, const QStringList& checkedKeywords,
    const QStringList& targets, bool alphabetical, double* largestSimilarity)
{
    std::vector<PlotKeyword> out;
    double m = 0;
    for (const QString& keyword : checkedKeywords) {
        if (targets.contains(keyword))
            continue;
        // -1 marks a keyword without a row, since a row with similarity 0 would score 0; such a
        // keyword is not plotted.
        int score = -1;
        for (const ProximityRow& row : rows) {
            if (row.keyword != keyword)
                continue;
            score = std::max(score, int(std::nearbyint(row.similarity * 1000)));
            // The maximum keeps the unrounded similarity and covers plotted keywords only, so it
            // can be smaller than the largest value in the table.
            m = std::max(m, row.similarity);
        }
        if (score >= 0)
            out.push_back({ keyword, score });
    }
    if (alphabetical)
        std::stable_sort(out.begin(), out.end(), [](const PlotKeyword& a, const PlotKeyword& b) {
            return QString::compare(a.label, b.label, Qt::CaseInsensitive) < 0;
        });
    else
        std::stable_sort(out.begin(), out.end(), [](const PlotKeyword& a, const PlotKeyword& b) {
            if (a.score != b.score)
                return a.score > b.score;
            return a.label < b.label;
        });
    if (largestSimilarity)
        *largestSimilarity = m;
    return out;
}

double RowSimilarity(const std::vector<ProximityRow>& rows, const QString& target, const QString& keyword)
{
    // The first match is returned. ReadProximityPlotTable stores only similarities above 0, so for
    // its rows a result of 0 means that the pair is absent.
    for (const ProximityRow& row : rows)
        if (row.target == target && row.keyword == keyword)
            return row.similarity;
    return 0;
}

} // namespace vx
