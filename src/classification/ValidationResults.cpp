// Validation tallies, confusion counts and measures (see ValidationResults.h).
#include "classification/ValidationResults.h"

#include <algorithm>
#include <cstdlib>

namespace vx
{

namespace
{

    QString fixed4(double v)
    {
        return QString::number(v, 'f', 4);
    }

    bool integerCode(const QString& text, long long* value)
    {
        bool ok = false;
        *value = text.trimmed().toLongLong(&ok);
        return ok;
    }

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
    if (!integerCode(actual, &a) || (!predicted.isEmpty() && !integerCode(predicted, &p)))
        ordinalDefined = false;
    if (right) {
        ++correct;
    } else {
        ++incorrect;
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
        const int p = it.key().second.isEmpty() ? -1 : indexOf(tally.actualClasses, it.key().second);
        if (a < 0 || p < 0)
            continue;
        const int n = c.n;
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
    const int tested = tally.correct + tally.incorrect;
    r.nominalAccuracy = tested > 0 ? double(tally.correct) / tested : 0.0;
    const int n = counts.n;
    if (tally.ordinalDefined && n > 1) {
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
        perClass += '\t' + fixed4(cm.oneAgainstRest) + '|' + (cm.precision ? fixed4(*cm.precision) : QString()) + '|'
            + (cm.recall ? fixed4(*cm.recall) : QString());
        r.classes.push_back(cm);
        for (int p = 0; p < n; ++p)
            if (p != a && counts.at(p, a) > 0)
                r.confusionList.push_back(
                    ConfusionListRow { a, p, counts.at(p, a), double(counts.at(p, a)) / counts.at(n, a) });
    }
    std::stable_sort(r.confusionList.begin(), r.confusionList.end(),
        [](const ConfusionListRow& x, const ConfusionListRow& y) { return x.count > y.count; });
    if (n > 0) {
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
    lines << qMakePair(QStringLiteral("Correct ="), QString::number(tally.correct))
          << qMakePair(QStringLiteral("Incorrect ="), QString::number(tally.incorrect))
          << qMakePair(QStringLiteral("Average precision ="), fixed4(measures.averagePrecision))
          << qMakePair(QStringLiteral("Average recall ="), fixed4(measures.averageRecall))
          << qMakePair(QStringLiteral("Nominal Accuracy ="), fixed4(measures.nominalAccuracy))
          << qMakePair(QStringLiteral("F1 ="), fixed4(measures.f1));
    if (tally.actualClasses.size() > 2 && measures.ordinalAccuracy)
        lines << qMakePair(QStringLiteral("Ordinal Accuracy ="), fixed4(*measures.ordinalAccuracy));
    return lines;
}

QStringList DetailsColumns(const QString& details, int field)
{
    const QStringList fields = details.split('\t');
    QStringList columns = field >= 0 && field < fields.size() ? fields[field].split('|') : QStringList();
    while (columns.size() < 5)
        columns << QString();
    return columns.mid(0, 5);
}

} // namespace vx
