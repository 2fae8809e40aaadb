// Agglomeration rows, cophenetic correlation and silhouettes.
#include "clustering/ClusterJudgement.h"

#include "clustering/RunningCorrelation.h"

#include <QHash>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace vx
{

namespace
{

    QString fixed(double v, int decimals) { return QString::number(v, 'f', decimals); }

} // namespace

std::vector<AgglomerationRow> AgglomerationRows(const QStringList& scheduleLines, const QStringList& labels)
{
    QHash<QString, int> itemOf;
    for (int i = int(labels.size()) - 1; i >= 0; --i)
        itemOf.insert(labels[i], i + 1);
    // The last line (so far) naming each label: a later mention of it is that step's group.
    QHash<QString, int> lastLine;
    std::vector<AgglomerationRow> rows;
    const int count = std::min(int(scheduleLines.size()), std::max(int(labels.size()) - 1, 0));
    for (int l = 1; l <= count; ++l) {
        const QStringList fields = scheduleLines[l - 1].split(QLatin1Char('\t'));
        AgglomerationRow row;
        row.node = l;
        for (int g = 0; g < 2; ++g) {
            const QString label = g < fields.size() ? fields[g] : QString();
            const auto earlier = lastLine.constFind(label);
            if (earlier != lastLine.constEnd()) {
                row.step[g] = earlier.value();
                row.name[g] = QStringLiteral("Node %1").arg(earlier.value());
            } else {
                row.item[g] = itemOf.value(label, 0);
                row.name[g] = QLatin1Char(' ') + label;
            }
        }
        if (fields.size() >= 3) {
            row.levelText = fields[2];
            bool ok = false;
            row.level = QLocale::c().toDouble(fields[2].trimmed(), &ok);
            row.hasLevel = ok;
        }
        for (int g = 0; g < 2 && g < fields.size(); ++g)
            lastLine.insert(fields[g], l);
        rows.push_back(row);
    }
    return rows;
}

double CopheneticCorrelation(int n, const std::vector<AgglomerationRow>& rows,
    const std::function<double(int, int)>& proximity)
{
    if (n < 2)
        return 0;
    // Each merge must join two live clusters (an item not yet merged, or an earlier step not yet merged
    // again): a schedule that takes a cluster twice would double the member lists at every step.
    {
        std::vector<char> itemUsed(size_t(n) + 1, 0), stepUsed(rows.size() + 1, 0);
        for (size_t s = 0; s < rows.size(); ++s) {
            const AgglomerationRow& row = rows[s];
            for (int g = 0; g < 2; ++g) {
                if (row.step[g] != 0) {
                    if (row.step[g] < 1 || size_t(row.step[g]) > s || stepUsed[size_t(row.step[g])])
                        return -9;
                    stepUsed[size_t(row.step[g])] = 1;
                } else if (row.item[g] != 0) {
                    if (row.item[g] < 1 || row.item[g] > n || itemUsed[size_t(row.item[g])])
                        return -9;
                    itemUsed[size_t(row.item[g])] = 1;
                }
            }
        }
    }
    // Levels as doubles with a mark of their own: any level fits, and a level of 0 is a level.
    std::vector<double> level(size_t(n) * size_t(n), 0.0);
    std::vector<char> set(size_t(n) * size_t(n), 0);
    std::vector<std::vector<int>> members(rows.size() + 1);
    for (size_t s = 0; s < rows.size(); ++s) {
        const AgglomerationRow& row = rows[s];
        std::vector<int> part[2];
        for (int g = 0; g < 2; ++g) {
            if (row.step[g] >= 1 && size_t(row.step[g]) <= s)
                part[g] = members[size_t(row.step[g])];
            else if (row.item[g] >= 1 && row.item[g] <= n)
                part[g] = { row.item[g] - 1 };
        }
        members[s + 1] = part[0];
        members[s + 1].insert(members[s + 1].end(), part[1].begin(), part[1].end());
        if (!row.hasLevel)
            continue;
        for (int i : part[0])
            for (int j : part[1]) {
                const size_t a = size_t(i) * size_t(n) + size_t(j), b = size_t(j) * size_t(n) + size_t(i);
                if (set[a])
                    continue;
                level[a] = level[b] = row.level;
                set[a] = set[b] = 1;
            }
    }
    RunningCorrelation r;
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            r.add(level[size_t(i) * size_t(n) + size_t(j)], proximity(i + 1, j + 1));
    return r.result();
}

namespace
{

// The grid's row order: clusters ascending, the largest silhouette first within a cluster, by the key
// 10 x cluster - silhouette in hundredths (rounded half to even), so that silhouettes equal to two
// decimals fall back on the labels' order and the rows do not hang on the last bits of a sum.
qint64 silhouetteSortKey(int cluster, double silhouette)
{
    return std::llrint((10.0 * cluster - silhouette) * 100.0);
}

// The labels' order for equal keys: code point order with only the ASCII letters a-z folded to upper
// case, the order of the program's word lists.
int labelOrder(const QString& a, const QString& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char32_t ca = a[i].unicode();
        char32_t cb = b[i].unicode();
        if (ca >= u'a' && ca <= u'z')
            ca -= 32;
        if (cb >= u'a' && cb <= u'z')
            cb -= 32;
        if (ca == cb)
            continue;
        // Surrogates (U+D800..DFFF) stand for code points above U+FFFF.
        if (ca >= 0xD800 && cb >= 0xD800) {
            ca = ca >= 0xE000 ? ca - 0x800 : ca + 0x2000;
            cb = cb >= 0xE000 ? cb - 0x800 : cb + 0x2000;
        }
        return ca < cb ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

} // namespace

SilhouetteResult ComputeSilhouette(const QStringList& labels, const std::vector<int>& clusters, int k,
    const std::function<double(int, int)>& proximity, double overallDistance)
{
    SilhouetteResult result;
    const int n = int(labels.size());
    auto clusterOf = [&clusters](int item) { return size_t(item) < clusters.size() ? clusters[size_t(item)] : 0; };
    // Items of clusters with at least two members take part.
    // Per-cluster accumulators indexed by cluster number.
    int maxCluster = 0;
    for (int i = 1; i <= n; ++i)
        maxCluster = std::max(maxCluster, clusterOf(i));
    std::vector<int> size(size_t(maxCluster) + 1, 0);
    for (int i = 1; i <= n; ++i)
        ++size[size_t(std::max(clusterOf(i), 0))];
    // Items of clusters with at least two members take part.
    std::vector<int> scored;
    for (int i = 1; i <= n; ++i)
        if (size[size_t(std::max(clusterOf(i), 0))] >= 2)
            scored.push_back(i);
    const std::vector<int>& members = size; // every member of a scored cluster is scored

    struct Keyed {
        SilhouetteItem item;
        qint64 key;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(scored.size());
    std::vector<double> sum(size_t(maxCluster) + 1, 0.0);
    std::vector<int> scoredCluster;
    for (int y : scored)
        scoredCluster.push_back(std::max(clusterOf(y), 0));
    for (int x : scored) {
        const int c = std::max(clusterOf(x), 0);
        std::fill(sum.begin(), sum.end(), 0.0);
        for (size_t k = 0; k < scored.size(); ++k) {
            const int y = scored[k];
            if (y == x)
                continue;
            sum[size_t(scoredCluster[k])] += proximity(std::min(x, y), std::max(x, y));
        }
        const double a = sum[size_t(c)] / (members[size_t(c)] - 1);
        double b = 0;
        int alternate = 0;
        for (int cluster = 0; cluster <= maxCluster; ++cluster) {
            if (cluster == c || members[size_t(cluster)] < 2)
                continue;
            const double mean = sum[size_t(cluster)] / members[size_t(cluster)];
            if (mean > b) {
                b = mean;
                alternate = cluster;
            }
        }
        const double m = std::max(a, b);
        double s = m != 0 ? (a - b) / m : 1.0;
        if (!std::isfinite(s))
            s = 1.0;
        if (s > 1 || s < -1)
            result.impossible = true;
        result.withinTotal += sum[size_t(c)];
        SilhouetteItem item;
        item.item = x;
        item.label = labels[x - 1];
        item.cluster = c;
        item.silhouette = s;
        item.alternate = alternate;
        keyed.push_back({ item, silhouetteSortKey(c, s) });
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& l, const Keyed& r) {
        return l.key != r.key ? l.key < r.key : labelOrder(l.item.label, r.item.label) < 0;
    });
    double total = 0;
    double clusterTotal = 0;
    int clusterCount = 0;
    for (size_t i = 0; i < keyed.size(); ++i) {
        const SilhouetteItem& item = keyed[i].item;
        result.items.push_back(item);
        total += item.silhouette;
        clusterTotal += item.silhouette;
        ++clusterCount;
        if (item.silhouette < 0)
            ++result.misclassified;
        if (i + 1 == keyed.size() || keyed[i + 1].item.cluster != item.cluster) {
            result.clusterAverages.emplace_back(item.cluster, clusterTotal / clusterCount);
            clusterTotal = 0;
            clusterCount = 0;
        }
    }
    result.average = result.items.empty() ? 0 : total / double(result.items.size());
    const double within = overallDistance != 0 ? result.withinTotal / overallDistance : 0;
    result.summaryLine = QStringList { QString::number(k), QString::number(result.items.size()),
        QString::number(result.misclassified), fixed(result.average, 4), QStringLiteral("0.0000"), fixed(within, 4),
        QStringLiteral("0.0000") }
                             .join(QLatin1Char('\t'));
    return result;
}

QString FirstClusterItems(const SilhouetteResult& result, int cluster)
{
    QString text;
    int taken = 0;
    for (const SilhouetteItem& item : result.items)
        if (item.cluster == cluster && taken < 5) {
            text += item.label + QLatin1Char(' ');
            ++taken;
        }
    return text;
}

} // namespace vx
