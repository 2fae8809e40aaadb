// Feature selection (see FeatureSelection.h).
#include "classification/FeatureSelection.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace vx
{

// Describes a feature selection in a short text, marks the rows it chooses, and proposes feature
// counts to try. SelectFeatures ranks row numbers by a value already stored in the rows, then
// takes from the top, either overall or in turns between the classes. The statistic, base, cycle
// and hidden optimization shape only the description here, so the values must have been computed
// to match them beforehand. Inside the selection, the ranked list and the marks are shared by the
// helpers: a row that is marked also leaves the list.
QString SelectionDescription(const FeatureSelectionCriteria& c)
{
    if (c.type == SelectionType::All)
        return QStringLiteral("All");
    if (c.type == SelectionType::None)
        return QStringLiteral("None");
    QString d = c.statistic == SelectionStatistic::GlobalChi2 ? QStringLiteral("Chi²")
        : c.statistic == SelectionStatistic::MaxChi2          ? QStringLiteral("Max Chi²")
                                                              : QStringLiteral("Biserial");
    d += c.base == StatBase::Occurrence ? QStringLiteral("-O")
        : c.base == StatBase::Frequency ? QStringLiteral("-F")
                                        : QStringLiteral("-W");
    if (c.cycle)
        d += QStringLiteral("-c");
    if (c.optimization)
        d += QStringLiteral(" opt");
    if (c.hiddenOptimization)
        d += QStringLiteral("-o") + QString::number(c.contrastPercent);
    return d;
}

namespace
{

    // Row numbers ordered by value ascending (as numbers); equal values by their "Predict" text, then by row.
    std::vector<int> ascendingOrder(const std::vector<SelectionRow>& rows)
    {
        // Numbers are sorted instead of rows, so the marks keep the order of the rows. The best
        // row ends up last, where it can be taken off cheaply.
        std::vector<int> order(rows.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            if (rows[size_t(a)].value != rows[size_t(b)].value)
                return rows[size_t(a)].value < rows[size_t(b)].value;
            return rows[size_t(a)].predict.compare(rows[size_t(b)].predict, Qt::CaseInsensitive) < 0;
        });
        return order;
    }

    // Selects the highest entries of the list until `wanted` rows are selected in all.
    void topUp(std::vector<int>& list, std::vector<char>& selected, int wanted)
    {
        // Rows already marked by selectByClass count towards the number wanted.
        int have = int(std::count(selected.begin(), selected.end(), char(1)));
        while (have < wanted && !list.empty()) {
            selected[size_t(list.back())] = 1;
            list.pop_back();
            ++have;
        }
    }

    // False when every class ran out of features before `wanted` were chosen.
    bool selectByClass(std::vector<int>& list, const std::vector<SelectionRow>& rows, std::vector<char>& selected,
        int wanted, int classCount, int contrastPercent)
    {
        // Charged to a class at each turn; the larger it is, the more evenly the turns go round.
        // Three classes at 50 percent give 2 x 50 x 10 = 1000.
        const double penalty = double(classCount - 1) * contrastPercent * 10;
        std::vector<std::vector<double>> contrast(size_t(classCount), std::vector<double>(size_t(classCount), 0.0));
        // Each class remembers how far down it has searched, starting from the highest value.
        std::vector<int> scan(size_t(classCount), int(list.size()) - 1);
        std::vector<char> served(size_t(classCount), 1);
        int chosen = 0;
        while (chosen < wanted) {
            // The served class whose features added the least contrast so far.
            int next = -1;
            // The strict comparison gives a tie to the lowest class number.
            for (int i = 0; i < classCount; ++i)
                if (served[size_t(i)]
                    && (next < 0 || contrast[size_t(i)][size_t(i)] < contrast[size_t(next)][size_t(next)]))
                    next = i;
            if (next < 0)
                return false;
            contrast[size_t(next)][size_t(next)] += penalty;
            // Other classes may have shortened the list since this one's last turn. Removals move
            // entries only towards the front, so resuming here passes over none that this class
            // has not seen.
            int pos = std::min(scan[size_t(next)], int(list.size()) - 1);
            bool found = false;
            for (; pos >= 0; --pos) {
                const SelectionRow& row = rows[size_t(list[size_t(pos)])];
                if (row.bestClass != next)
                    continue;
                selected[size_t(list[size_t(pos)])] = 1;
                ++chosen;
                const std::vector<double>& v = row.rates;
                for (int i = 0; i < classCount; ++i)
                    for (int j = i + 1; j < classCount; ++j) {
                        // A class for which the row has no rate counts as 0.
                        const double vi = size_t(i) < v.size() ? v[size_t(i)] : 0;
                        const double vj = size_t(j) < v.size() ? v[size_t(j)] : 0;
                        const double d = std::fabs(vi - vj);
                        contrast[size_t(i)][size_t(j)] += d;
                        // The diagonal holds each class's own total. Rates of 0.5, 0.2 and 0.2 add
                        // 0.6 to the first class and 0.3 to each of the others.
                        contrast[size_t(i)][size_t(i)] += d;
                        contrast[size_t(j)][size_t(j)] += d;
                    }
                list.erase(list.begin() + pos);
                found = true;
                break;
            }
            scan[size_t(next)] = pos;
            // Nothing is left in front of position 0, so the class drops out of the turns. Once
            // all have dropped out, the function returns false.
            if (!found || pos <= 0)
                served[size_t(next)] = 0;
        }
        return true;
    }

} // namespace

std::vector<char> SelectFeatures(
    const std::vector<SelectionRow>& rows, const FeatureSelectionCriteria& c, int classCount)
{
    std::vector<char> selected(rows.size(), 0);
    if (c.type == SelectionType::All) {
        std::fill(selected.begin(), selected.end(), char(1));
        return selected;
    }
    if (c.type == SelectionType::None)
        return selected;
    if (c.count >= int(rows.size())) {
        std::fill(selected.begin(), selected.end(), char(1));
        return selected;
    }
    std::vector<int> list = ascendingOrder(rows);
    const int wanted = std::max(0, c.count);
    // When the classes run out, topUp fills the remaining places by value alone. This also reaches
    // rows whose bestClass is none of the class numbers.
    if (c.optimization && classCount > 0) {
        if (!selectByClass(list, rows, selected, wanted, classCount, c.contrastPercent))
            topUp(list, selected, wanted);
    } else {
        topUp(list, selected, wanted);
    }
    return selected;
}

QString BuildFeatureCountSteps(int n)
{
    QString s;
    if (n < 20) {
        for (int i = 1; i <= n; ++i)
            s += QString::number(i) + ' ';
        return s;
    }
    // 35 gives "10 20 30 35" and 250 gives "100 200 250". The loop stops before n, so n is not
    // listed twice when it is a multiple of the step.
    const int step = n < 150 ? 10 : n < 1500 ? 100 : n < 15000 ? 1000 : 2000;
    for (int i = step; i < n; i += step)
        s += QString::number(i) + ' ';
    return s + QString::number(n);
}

} // namespace vx
