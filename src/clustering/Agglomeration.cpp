// Average-linkage agglomeration, leaf order and merge schedule.
#include "clustering/Agglomeration.h"

#include "numeric/matrix/SingleMatrix.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>

namespace vx
{

namespace
{

    inline float loadCell(const quint32* row, int column)
    {
        return std::bit_cast<float>(row[column]);
    }

    inline void storeCell(quint32* row, int column, float value)
    {
        row[column] = std::bit_cast<quint32>(value);
    }

} // namespace

std::vector<ClusterMerge> AgglomerateMatrix(
    const SimilarityRows& rows, int n, const std::function<void(double percent)>& progress)
{
    std::vector<ClusterMerge> merges;
    if (n < 2 || int(rows.size()) < n)
        return merges;
    merges.reserve(size_t(n - 1));

    // Position p (from 0 here) holds the cluster whose row is rowOf[p] and whose column is columnOf[p];
    // a merge drops position b from these lists instead of moving the matrix's rows and columns.
    std::vector<quint32*> rowOf(rows.begin(), rows.begin() + n);
    std::vector<int> columnOf(static_cast<size_t>(n));
    std::iota(columnOf.begin(), columnOf.end(), 0);
    std::vector<qint32> id(static_cast<size_t>(n));
    std::iota(id.begin(), id.end(), 1);
    std::vector<qint32> size(size_t(n), 1);
    // Per position, the greatest similarity with a later position; exactly -1 means "recompute".
    std::vector<float> cache(size_t(n), -1.0f);

    const auto recompute = [&](int i, int m) {
        const quint32* row = rowOf[size_t(i)];
        float best = -1.0f;
        for (int j = i + 1; j < m; ++j) {
            const float v = loadCell(row, columnOf[size_t(j)]);
            if (v > best)
                best = v;
        }
        cache[size_t(i)] = best;
    };

    int m = n;
    for (int i = 0; i < m; ++i)
        recompute(i, m);

    for (int k = 1; k <= n - 1; ++k) {
        if ((k & 1) && progress)
            progress(double(k) / double(n - 1) * 100.0);

        // The row: the lowest one whose cache entry is the greatest.
        int a = 0;
        for (int i = 0; i < m; ++i) {
            if (cache[size_t(i)] == -1.0f)
                recompute(i, m);
            if (i == 0 || cache[size_t(i)] > cache[size_t(a)])
                a = i;
        }
        // The partner: the highest column holding the row's greatest value.
        quint32* rowA = rowOf[size_t(a)];
        int b = m - 1;
        float best = -10000.0f;
        for (int j = m - 1; j > a; --j) {
            const float v = loadCell(rowA, columnOf[size_t(j)]);
            if (v > best) {
                best = v;
                b = j;
            }
        }
        quint32* rowB = rowOf[size_t(b)];
        const int columnA = columnOf[size_t(a)];
        const int columnB = columnOf[size_t(b)];
        const float sAB = loadCell(rowA, columnB);
        const float sAA = loadCell(rowA, columnA);
        const double na = size[size_t(a)];
        const double nb = size[size_t(b)];

        // The matrix is symmetric, so S(p, a) and S(p, b) are read along rows a and b. A row whose best
        // value may have come from column a or b is recomputed; the averaged column never exceeds the
        // larger of the two, so every other cache entry stays exact.
        for (int p = 0; p < m; ++p) {
            const int column = columnOf[size_t(p)];
            const float spa = loadCell(rowA, column);
            const float spb = loadCell(rowB, column);
            if (spb == cache[size_t(p)] || spa == cache[size_t(p)])
                cache[size_t(p)] = -1.0f;
            const float merged = float((double(spa) * na + double(spb) * nb) / (na + nb));
            storeCell(rowA, column, merged);
            storeCell(rowOf[size_t(p)], columnA, merged);
        }
        // The diagonal: the average similarity over the pairs of distinct members.
        const double total = na + nb;
        const double diagonal
            = (double(loadCell(rowB, columnB)) * nb * (nb - 1) + double(sAA) * na * (na - 1) + 2.0 * double(sAB) * na * nb)
            / (total * (total - 1));
        storeCell(rowA, columnA, float(diagonal));

        merges.push_back({ id[size_t(a)], id[size_t(b)], sAB });
        size[size_t(a)] += size[size_t(b)];
        rowOf.erase(rowOf.begin() + b);
        columnOf.erase(columnOf.begin() + b);
        cache.erase(cache.begin() + b);
        size.erase(size.begin() + b);
        id.erase(id.begin() + b);
        --m;
    }
    return merges;
}

std::vector<ClusterMerge> AgglomerateMatrix(SingleMatrix& s, int n, const std::function<void(double percent)>& progress)
{
    SimilarityRows rows;
    rows.reserve(size_t(std::max(n, 0)));
    for (int r = 1; r <= n; ++r)
        rows.push_back(s.RowPtr(r));
    return AgglomerateMatrix(rows, n, progress);
}

std::vector<qint32> ComputeLeafOrder(int n, const std::vector<ClusterMerge>& merges)
{
    std::vector<qint32> order(size_t(std::max(n, 0)));
    std::iota(order.begin(), order.end(), 1);
    std::vector<int> blockSize(size_t(std::max(n, 0)) + 1, 1);
    for (const ClusterMerge& merge : merges) {
        if (merge.left < 1 || merge.right < 1 || merge.left > n || merge.right > n)
            continue;
        const auto u = std::find(order.begin(), order.end(), merge.left);
        if (u == order.end())
            continue;
        const auto v = std::find(u + 1, order.end(), merge.right);
        if (v == order.end())
            continue;
        const int sL = blockSize[size_t(merge.left)];
        const int sR = blockSize[size_t(merge.right)];
        // The right block moves to just after the left block; what lay between moves behind it.
        std::rotate(u + sL, v, v + sR);
        blockSize[size_t(merge.left)] = sL + sR;
    }
    return order;
}

QStringList AgglomerationScheduleLines(
    const std::vector<ClusterMerge>& merges, const QStringList& labels, bool keepLevelsAboveOne)
{
    QStringList lines;
    lines.reserve(qsizetype(merges.size()));
    const auto label = [&](qint32 item) { return item >= 1 && item <= labels.size() ? labels[item - 1] : QString(); };
    for (const ClusterMerge& merge : merges) {
        double level = merge.level;
        if (!keepLevelsAboveOne && level > 1)
            level = 1;
        if (level == 0)
            level = 0; // no "-0.0000"
        lines.append(label(merge.left) + QLatin1Char('\t') + label(merge.right) + QLatin1Char('\t')
            + QString::number(level, 'f', 4));
    }
    return lines;
}

int DefaultClusterCount(int n)
{
    return int(std::lrint(double(n) / 3.0));
}

} // namespace vx
