// Validation tallies, confusion counts and measures (see ValidationResults.h).
#include "classification/ValidationResults.h"

#include <QCoreApplication>

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vx
{

namespace
{

    // QString::number writes a point as decimal separator whatever the locale, so the details text
    // reads the same everywhere: 2.0 / 3 gives 0.6667.
    QString fixed4(double v)
    {
        return QString::number(v, 'f', 4);
    }

    // Takes whole decimal numbers only: " 7 " gives 7, while "7.5", "A" and an empty text fail and
    // leave 0 in value.
    bool integerCode(const QString& text, long long* value)
    {
        bool ok = false;
        *value = text.trimmed().toLongLong(&ok);
        return ok;
    }

    // Binary search that ignores case: sorted must be in case-insensitive order, which
    // ValidationTally::add keeps by inserting each new class at its lower bound.
    int indexOf(const QStringList& sorted, const QString& value)
    {
        const auto it = std::lower_bound(sorted.begin(), sorted.end(), value,
            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        if (it != sorted.end() && it->compare(value, Qt::CaseInsensitive) == 0)
            return int(it - sorted.begin());
        return -1;
    }

} // namespace

bool ValidationTally::add(const QString& actual, const QString& predicted, bool withLists)
{
    const bool right = predicted == actual;
    long long a = 0;
    long long p = 0;
    // An empty prediction does not end the ordinal measure, but one class that is no integer does
    // for the cases that follow too: add never sets the flag back.
    if (!integerCode(actual, &a) || (!predicted.isEmpty() && !integerCode(predicted, &p)))
        ordinalDefined = false;
    if (right) {
        ++correct;
    } else {
        ++incorrect;
        // A miss costs the distance between the codes, so actual 2 predicted as 5 adds 3; a case
        // without a prediction has no distance and adds 1.
        ordinalError += predicted.isEmpty() ? 1.0 : double(std::llabs(a - p));
    }
    if (withLists) {
        if (indexOf(actualClasses, actual) < 0) {
            const auto it = std::lower_bound(actualClasses.begin(), actualClasses.end(), actual,
                [](const QString& x, const QString& y) { return x.compare(y, Qt::CaseInsensitive) < 0; });
            actualClasses.insert(it, actual);
        }
        ++pairs[qMakePair(actual, predicted)];
    }
    return right;
}

ConfusionCounts BuildConfusionCounts(const ValidationTally& tally)
{
    ConfusionCounts c;
    c.n = int(tally.actualClasses.size());
    c.m.assign(size_t(c.n + 1), std::vector<int>(size_t(c.n + 1), 0));
    for (auto it = tally.pairs.begin(); it != tally.pairs.end(); ++it) {
        const int a = indexOf(tally.actualClasses, it.key().first);
        // An empty prediction is ruled out before the search, so it is not counted even if an
        // empty text is among the actual classes.
        const int p = it.key().second.isEmpty() ? -1 : indexOf(tally.actualClasses, it.key().second);
        if (a < 0 || p < 0)
            continue;
        const int n = c.n;
        // The pair goes into its cell, its row total, its column total and the grand total, so all
        // of them cover the same cases: 3 cases of class 0 predicted as 1 add 3 to [1][0], [1][n],
        // [n][0] and [n][n].
        c.m[size_t(p)][size_t(a)] += it.value();
        c.m[size_t(p)][size_t(n)] += it.value();
        c.m[size_t(n)][size_t(a)] += it.value();
        c.m[size_t(n)][size_t(n)] += it.value();
    }
    return c;
}

ValidationMeasures ComputeValidationMeasures(const ValidationTally& tally, const ConfusionCounts& counts)
{
    ValidationMeasures r;
    // Taken from the tally, so cases left out of the matrix, such as those without a prediction,
    // still lower the nominal accuracy.
    const int tested = tally.correct + tally.incorrect;
    r.nominalAccuracy = tested > 0 ? double(tally.correct) / tested : 0.0;
    const int n = counts.n;
    if (tally.ordinalDefined && n > 1) {
        // Dividing by n - 1 makes a miss across the whole range of codes 1 to n weigh as much as
        // one case. With 4 classes, 8 right and an error of 6: 8 / (6 / 3 + 8) = 0.8.
        const double denominator = tally.ordinalError / (n - 1) + tally.correct;
        if (denominator > 0)
            r.ordinalAccuracy = tally.correct / denominator;
    }
    const double total = n >= 0 && !counts.m.empty() ? counts.at(n, n) : 0;
    double precisionSum = 0;
    double recallSum = 0;
    QString perClass;
    for (int a = 0; a < n; ++a) {
        ClassMeasures cm;
        // The one-against-rest figure below counts the hits plus the cases outside both row and
        // column; adding the diagonal twice makes up for taking it off with each total. Total 10,
        // diagonal 3, row 4, column 5: (10 + 6 - 4 - 5) / 10 = 0.7.
        const double diagonal = counts.at(a, a);
        if (counts.at(n, a) > 0)
            cm.recall = diagonal / counts.at(n, a);
        if (counts.at(a, n) > 0)
            cm.precision = diagonal / counts.at(a, n);
        if (cm.recall)
            recallSum += *cm.recall;
        if (cm.precision)
            precisionSum += *cm.precision;
        // One class against the rest over the cases the matrix counts.
        cm.oneAgainstRest = total > 0 ? (total + 2 * diagonal - counts.at(a, n) - counts.at(n, a)) / total : 0.0;
        // The leading TAB leaves field 0 to the overall figures and puts class a in field a + 1; a
        // measure without a value keeps its place as an empty column.
        perClass += '\t' + fixed4(cm.oneAgainstRest) + '|' + (cm.precision ? fixed4(*cm.precision) : QString()) + '|'
            + (cm.recall ? fixed4(*cm.recall) : QString());
        r.classes.push_back(cm);
        // A positive cell implies a positive column total, so the share never divides by zero.
        for (int p = 0; p < n; ++p)
            if (p != a && counts.at(p, a) > 0)
                r.confusionList.push_back(
                    ConfusionListRow { a, p, counts.at(p, a), double(counts.at(p, a)) / counts.at(n, a) });
    }
    std::stable_sort(r.confusionList.begin(), r.confusionList.end(),
        [](const ConfusionListRow& x, const ConfusionListRow& y) { return x.count > y.count; });
    if (n > 0) {
        // A class without precision or recall counts as 0 in the average: precisions 0.9 and none
        // give 0.45.
        r.averagePrecision = precisionSum / n;
        r.averageRecall = recallSum / n;
    }
    const double pr = r.averagePrecision + r.averageRecall;
    r.f1 = pr > 0 ? 2 * r.averagePrecision * r.averageRecall / pr : 0.0;
    r.details = fixed4(r.nominalAccuracy) + '|' + (r.ordinalAccuracy ? fixed4(*r.ordinalAccuracy) : QString()) + '|'
        + fixed4(r.averagePrecision) + '|' + fixed4(r.averageRecall) + '|' + fixed4(r.f1) + perClass;
    return r;
}

QList<QPair<QString, QString>> ResultLines(const ValidationTally& tally, const ValidationMeasures& measures)
{
    QList<QPair<QString, QString>> lines;
    lines << qMakePair(QCoreApplication::translate("ValidationResults", "Correct ="), QString::number(tally.correct))
          << qMakePair(
                 QCoreApplication::translate("ValidationResults", "Incorrect ="), QString::number(tally.incorrect))
          << qMakePair(QCoreApplication::translate("ValidationResults", "Average precision ="),
                 fixed4(measures.averagePrecision))
          << qMakePair(
                 QCoreApplication::translate("ValidationResults", "Average recall ="), fixed4(measures.averageRecall))
          << qMakePair(QCoreApplication::translate("ValidationResults", "Nominal Accuracy ="),
                 fixed4(measures.nominalAccuracy))
          << qMakePair(QCoreApplication::translate("ValidationResults", "F1 ="), fixed4(measures.f1));
    // With just the codes 0 and 1 every miss costs 1 and the ordinal figure equals the nominal
    // one; the line appears from three classes on.
    if (tally.actualClasses.size() > 2 && measures.ordinalAccuracy)
        lines << qMakePair(
            QCoreApplication::translate("ValidationResults", "Ordinal Accuracy ="), fixed4(*measures.ordinalAccuracy));
    return lines;
}

QStringList DetailsColumns(const QString& details, int field)
{
    const QStringList fields = details.split('\t');
    // A class field such as "0.9000|0.8000|0.7500" has three columns and is filled up with two
    // empty ones; a field out of range gives five empty ones.
    QStringList columns = field >= 0 && field < fields.size() ? fields[field].split('|') : QStringList();
    while (columns.size() < 5)
        columns << QString();
    return columns.mid(0, 5);
}

namespace
{

    std::optional<double> cellNumber(const QString& text)
    {
        bool ok = false;
        // The locale has the first say: "1,234" is 1.234 where the comma is the decimal separator
        // and 1234 where it groups thousands.
        double v = QLocale().toDouble(text.trimmed(), &ok);
        if (!ok)
            v = text.trimmed().toDouble(&ok);
        // NaN must not get through: it would break the ordering that the sorts in
        // HistoryChartLines need.
        return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
    }

} // namespace

std::vector<HistoryLine> HistoryChartLines(const std::vector<QStringList>& rows, int xColumn, int yColumn)
{
    std::vector<HistoryLine> lines;
    if (rows.empty())
        return lines;
    const auto varies = [&](int c) {
        for (const QStringList& r : rows)
            if (r.value(c) != rows.front().value(c))
                return true;
        return false;
    };
    const bool parameters = varies(1), selection = varies(3), validation = varies(4);
    const auto label = [&](const QStringList& r) {
        QString l = r.value(0);
        if (parameters)
            l += r.value(1).isEmpty() ? QStringLiteral(" ") : QStringLiteral(" (") + r.value(1) + QStringLiteral(") ");
        if (selection)
            l += QStringLiteral(" / ") + r.value(3);
        if (validation) {
            // A text not listed here adds nothing to the label, so rows that differ only in such
            // texts share one line.
            const QString v = r.value(4);
            if (v == QLatin1String("10 folds crossvalidation"))
                l += QStringLiteral(" (10x)");
            else if (v == QLatin1String("20 folds crossvalidation"))
                l += QStringLiteral(" (20x)");
            else if (v == QLatin1String("Leave one out"))
                l += QStringLiteral(" (n-1)");
            else if (v == QLatin1String("External data"))
                l += QStringLiteral(" (split)");
        }
        return l;
    };
    struct Point {
        double x, y;
        size_t line;
    };
    std::vector<double> best;
    std::vector<Point> points;
    for (const QStringList& r : rows) {
        const QString l = label(r);
        size_t at = 0;
        while (at < lines.size() && lines[at].label != l)
            ++at;
        if (at == lines.size()) {
            lines.push_back({ l, {} });
            // A line that gets no point keeps this value, stays in the result and sorts behind
            // those with points.
            best.push_back(-1e300);
        }
        const auto x = cellNumber(r.value(xColumn));
        const auto y = cellNumber(r.value(yColumn));
        if (!x || !y)
            continue;
        best[at] = std::max(best[at], *y);
        points.push_back({ *x, *y, at });
    }
    // Sorting all points once before dealing them out leaves each line in order of x; equal x
    // values keep the order of the rows.
    std::stable_sort(points.begin(), points.end(), [](const Point& a, const Point& b) { return a.x < b.x; });
    for (const Point& p : points)
        lines[p.line].points.append(QPointF(p.x, p.y));
    std::vector<size_t> order(lines.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Indexes are sorted instead of lines because best runs parallel to lines; each index occurs
    // once, so no line is moved out twice.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return best[a] > best[b]; });
    std::vector<HistoryLine> sorted;
    for (size_t i : order)
        sorted.push_back(std::move(lines[i]));
    return sorted;
}

} // namespace vx
