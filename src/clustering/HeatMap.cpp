// Colour schemes, legend and clustering of the crosstab's heat map.
#include "clustering/HeatMap.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <bit>
#include <cmath>

namespace vx
{

// The position of each name equals the numeric value of its HeatScheme enumerator, so a scheme
// must be added or moved in both places together.
QStringList HeatSchemeNames()
{
    return { QCoreApplication::translate("HeatMap", "Monochrome (1)"),
        QCoreApplication::translate("HeatMap", "Monochome (2)"),
        QCoreApplication::translate("HeatMap", "Multicolor (1)"),
        QCoreApplication::translate("HeatMap", "Multicolor (2)"),
        QCoreApplication::translate("HeatMap", "Multicolor (3)"),
        QCoreApplication::translate("HeatMap", "Gray scale") };
}

namespace
{
    // The nearest whole number, halves to even, kept within a colour channel.
    int n(double x)
    {
        // Rounding comes before the clamp: 127.5 becomes 128, and a product outside the channel's
        // range ends at 0 or 255.
        return std::clamp(int(std::nearbyint(x)), 0, 255);
    }
} // namespace

// Each scheme is one or more linear ramps over p. Callers keep p within 0 to 100; HeatCellColor
// clamps it first, and the legend passes multiples of 10.
QColor HeatColor(HeatScheme scheme, double p)
{
    switch (scheme) {
    case HeatScheme::Monochrome1: {
        const int v = n(p / 100 * 255);
        return QColor(v, v, 0);
    }
    case HeatScheme::Monochrome2:
        // Two ramps meet at yellow: black to yellow up to 50, then yellow to white as blue rises.
        // At 75 the blue channel is 127.5, rounded to 128.
        if (p <= 50) {
            const int v = n(p / 50 * 255);
            return QColor(v, v, 0);
        }
        return QColor(255, 255, n((p - 50) / 50 * 255));
    case HeatScheme::Multicolor1:
        // 10.2 is 255 / 25, so each quarter moves through a full channel range: black, blue,
        // white, yellow, red. For example, 60 gives 255 - 102 = 153 in blue.
        if (p <= 25)
            return QColor(0, 0, n(10.2 * p));
        if (p <= 50) {
            const int v = n((p - 25) * 10.2);
            return QColor(v, v, 255);
        }
        if (p <= 75)
            return QColor(255, 255, 255 - n((p - 50) * 10.2));
        return QColor(255, 255 - n((p - 75) * 10.2), 0);
    case HeatScheme::Multicolor2:
        // 5.1 is 255 / 50. Blue turns to green below 50; the second ramp starts at yellow and ends
        // at red, so 50 itself is yellow.
        if (p < 50) {
            const int v = n(5.1 * p);
            return QColor(0, v, 255 - v);
        }
        return QColor(255, 255 - n((p - 50) * 5.1), 0);
    case HeatScheme::Multicolor3:
        // Green fades to black at 50 and red grows from there, so the middle of the range is
        // darkest.
        if (p <= 50)
            return QColor(0, 255 - n(p / 50 * 255), 0);
        return QColor(n((p - 50) / 50 * 255), 0, 0);
    case HeatScheme::GrayScale: {
        const int v = n(p / 100 * 255);
        return QColor(v, v, v);
    }
    }
    return QColor(0, 0, 0);
}

// The sliders are percentages of the way from lo to hi. With limits 0 and 50 and sliders 20 and
// 80, low is 10, high is 40, and the eleven labels run from 10.0% to 40.0% in steps of 3.
HeatLegend ComputeHeatLegend(double lo, double hi, int a, int b, HeatScheme scheme)
{
    HeatLegend legend;
    legend.low = lo + (hi - lo) * a / 100.0;
    const double s = (b - a) / 10.0;
    // The product is the distance between two neighbouring labels. Small steps need the second
    // decimal: with one decimal, 0.00, 0.04 and 0.08 would read 0.0, 0.0 and 0.1.
    legend.decimals = (hi - lo) * s / 100 < 0.6 ? 2 : 1;
    for (int k = 1; k <= 11; ++k) {
        const double v = legend.low + (hi - lo) * (k - 1) * s / 100;
        legend.labels << QLocale::c().toString(v, 'f', legend.decimals) + QLatin1Char('%');
        // The colours always sample the scheme at 0, 10, up to 100; moving the sliders changes
        // only the values written beside them.
        legend.colors << HeatColor(scheme, (k - 1) * 10.0);
    }
    legend.high = legend.low + (hi - lo) * (b - a) / 100.0;
    legend.factor = legend.high != legend.low ? 100 / (legend.high - legend.low) : 0;
    return legend;
}

std::optional<QColor> HeatCellColor(const QString& cell, const HeatLegend& legend, HeatScheme scheme)
{
    bool ok = false;
    // The C locale reads a decimal point whatever the user's settings. An empty cell or one with a
    // percent sign fails to convert and has no colour.
    const double x = QLocale::c().toDouble(cell.trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    // With low 10 and high 40 the factor is 100 / 30, so a cell of 25 lands at 50, while 50 lands
    // at 133 and is clamped to 100.
    double p = (x - legend.low) * legend.factor;
    p = std::clamp(p, 0.0, 100.0);
    return HeatColor(scheme, p);
}

// Works in place, so a second call divides again. A column without an entry in totals counts as
// having total 0 and stays unchanged.
void NormaliseHeatColumns(HeatTable& table, const std::vector<double>& totals)
{
    for (int c = 0; c < table.columns; ++c) {
        const double t = c < int(totals.size()) ? totals[size_t(c)] : 0;
        if (t == 0)
            continue;
        for (int r = 0; r < table.rows; ++r)
            table.at(r, c) /= t;
    }
}

QHash<QString, int> HeatClustering::leafPositions() const
{
    QHash<QString, int> out;
    // Leaf order counts items from 1 and labels from 0, hence the - 1. A label that occurs twice
    // keeps its later position.
    for (int i = 0; i < int(leafOrder.size()); ++i)
        out.insert(labels.value(leafOrder[size_t(i)] - 1), i);
    return out;
}

// Labels must follow the order of the rows or columns being clustered. They must hold no tab,
// because SetClusterColor and the node names split the schedule lines at tabs.
HeatClustering ClusterHeatTable(const HeatTable& table, bool byRows, const QStringList& labels,
    const std::function<void(double percent)>& progress, const std::function<void(HeatStep step)>& stepStarted)
{
    const auto step = [&](HeatStep s) {
        if (stepStarted)
            stepStarted(s);
    };
    step(HeatStep::Similarity);
    HeatClustering out;
    out.labels = labels;
    const int n = byRows ? table.rows : table.columns;
    const int m = byRows ? table.columns : table.rows;
    const auto value = [&](int i, int g) { return byRows ? table.at(i, g) : table.at(g, i); };
    // The squared lengths are summed once per item, so each pair below needs only its dot product.
    std::vector<double> squares(size_t(n), 0.0);
    for (int i = 0; i < n; ++i)
        for (int g = 0; g < m; ++g)
            squares[size_t(i)] += value(i, g) * value(i, g);
    out.similarity.assign(size_t(n) * size_t(n), 0.0f);
    for (int i = 0; i < n; ++i) {
        if (progress && (i + 1) % 4 == 0)
            progress(50.0 * (i + 1) / n);
        out.similarity[size_t(i) * size_t(n) + size_t(i)] = 1.0f;
        for (int j = i + 1; j < n; ++j) {
            double dot = 0;
            for (int g = 0; g < m; ++g)
                dot += value(i, g) * value(j, g);
            const double product = squares[size_t(i)] * squares[size_t(j)];
            // An all-zero profile has no direction, so its similarity to others is 0 instead of a
            // division by zero. Profiles (1, 2) and (2, 4) give 10 / sqrt(5 * 20) = 1.
            const float s = product > 0 ? float(dot / std::sqrt(product)) : 0.0f;
            out.similarity[size_t(i) * size_t(n) + size_t(j)] = s;
            out.similarity[size_t(j) * size_t(n) + size_t(i)] = s;
        }
    }
    if (progress)
        progress(0);
    step(HeatStep::Merging);
    // The agglomeration works on a copy: it overwrites its matrix.
    std::vector<std::vector<quint32>> work(static_cast<size_t>(n), std::vector<quint32>(static_cast<size_t>(n)));
    // The rows are raw pointers into work, which must stay alive and unresized until
    // AgglomerateMatrix returns.
    SimilarityRows rows;
    for (int i = 0; i < n; ++i) {
        // The cells are 32-bit integers holding the bit pattern of each float; a numeric
        // conversion would truncate the cosines.
        for (int j = 0; j < n; ++j)
            work[size_t(i)][size_t(j)] = std::bit_cast<quint32>(out.similarity[size_t(i) * size_t(n) + size_t(j)]);
        rows.push_back(work[size_t(i)].data());
    }
    out.merges = AgglomerateMatrix(rows, n, [&](double percent) {
        if (progress)
            progress(50 + percent / 2);
    });
    step(HeatStep::Ordering);
    out.leafOrder = ComputeLeafOrder(n, out.merges);
    for (const ClusterMerge& merge : out.merges)
        out.schedule << labels.value(merge.left - 1) + QLatin1Char('\t') + labels.value(merge.right - 1)
                + QLatin1Char('\t') + QString::number(double(merge.level), 'f', 3);
    out.treeLines << QString::number(n);
    for (qint32 item : out.leafOrder)
        out.treeLines << labels.value(item - 1);
    for (const ClusterMerge& merge : out.merges)
        out.treeLines << QStringLiteral("%1 %2").arg(merge.left).arg(merge.right);
    return out;
}

// Follows the schedule's labels, not the item numbers. For A, B, C, D at k 2 with merges A-B and
// C-D, the numbers become 1, 1, 3, 3: gaps remain. With k at or above the label count, each label
// keeps its own number.
QList<QPair<QString, int>> SetClusterColor(const HeatClustering& clustering, int k, bool caseSensitive)
{
    QStringList sorted = clustering.labels;
    std::sort(sorted.begin(), sorted.end(), [caseSensitive](const QString& a, const QString& b) {
        return QString::compare(a, b, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive) < 0;
    });
    const int n = int(sorted.size());
    QList<QPair<QString, int>> out;
    for (int i = 0; i < n; ++i)
        out.append({ sorted[i], k == 1 ? 1 : i + 1 });
    if (k > 1 && k < n) {
        QHash<QString, int> index;
        for (int i = 0; i < n; ++i)
            index.insert(sorted[i], i);
        for (int merge = 0; merge < n - k && merge < clustering.schedule.size(); ++merge) {
            const QStringList fields = clustering.schedule[merge].split(QLatin1Char('\t'));
            const int a = index.value(fields.value(0), -1), b = index.value(fields.value(1), -1);
            if (a < 0 || b < 0)
                continue;
            // Every entry with the higher number is renamed, not just the merged label, because
            // that label stands for its whole cluster.
            const int lo = std::min(out[a].second, out[b].second), hi = std::max(out[a].second, out[b].second);
            for (auto& entry : out)
                if (entry.second == hi)
                    entry.second = lo;
        }
    }
    return out;
}

// Searching backwards from merge k - 1 makes the first hit the latest one. With merges A-B and
// A-C, at k 2 A is named Node 1 and C keeps its label.
QString NodeLabel(const QStringList& schedule, int k, const QString& label)
{
    for (int j = k - 1; j >= 1; --j) {
        const QStringList fields = schedule.value(j - 1).split(QLatin1Char('\t'));
        if (fields.value(0) == label || fields.value(1) == label)
            return QStringLiteral(" Node %1").arg(j);
    }
    return QLatin1Char(' ') + label;
}

QList<QPair<QString, QString>> NodeLabels(const QStringList& schedule)
{
    QList<QPair<QString, QString>> out;
    // Maps each label to the last merge that held it, which replaces NodeLabel's backward search
    // for every name.
    QHash<QString, int> latest;
    const auto name = [&](const QString& label) {
        const auto it = latest.constFind(label);
        return it != latest.cend() ? QStringLiteral(" Node %1").arg(*it) : QLatin1Char(' ') + label;
    };
    for (int k = 1; k <= schedule.size(); ++k) {
        const QStringList f = schedule[k - 1].split(QLatin1Char('\t'));
        // Both names are taken before merge k is recorded; otherwise the merge would refer to
        // itself.
        out.append({ name(f.value(0)), name(f.value(1)) });
        latest.insert(f.value(0), k);
        latest.insert(f.value(1), k);
    }
    return out;
}

QString ClusterSelectionOf(const QList<QPair<QString, int>>& clusterList, const QString& label)
{
    int number = 0;
    bool found = false;
    for (const auto& [entry, n] : clusterList)
        if (entry == label) {
            number = n;
            found = true;
            break;
        }
    if (!found)
        return {};
    // The leading separator gives the first label a separator on both sides like the others, so a
    // search for a label between separators matches whole labels only.
    QString selection(QChar(31));
    for (const auto& [entry, n] : clusterList)
        if (n == number)
            selection += entry + QChar(31);
    return selection;
}

} // namespace vx
