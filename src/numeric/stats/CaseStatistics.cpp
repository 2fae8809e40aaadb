// Case-level statistics of a crosstab row.
#include "numeric/stats/CaseStatistics.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>

namespace vx
{

namespace
{
    // Rounds halves to even, as the counts of older tables did.
    qint64 roundHalfEven(double v)
    {
        // nearbyint follows the current rounding mode, by default to nearest with ties to even:
        // 2.5 gives 2 and 3.5 gives 4.
        return qint64(std::nearbyint(v));
    }

    // Inversions of v (pairs i < j with v[i] > v[j]) by merge sort; v ends sorted.
    qint64 countInversions(std::vector<qint64>& v, std::vector<qint64>& work)
    {
        const size_t n = v.size();
        work.resize(n);
        qint64 inversions = 0;
        // Runs of 1, 2, 4... cells are merged from v into work, then the two are swapped, so v
        // holds the latest pass, and the sorted sequence at the end, whatever the number of
        // passes.
        for (size_t width = 1; width < n; width *= 2) {
            for (size_t lo = 0; lo < n; lo += 2 * width) {
                // Both bounds are clamped because the last run may be short or lack a partner; it
                // must still be copied to work, or the swap would lose it.
                const size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
                size_t i = lo, j = mid, k = lo;
                while (i < mid && j < hi) {
                    if (v[j] < v[i]) {
                        // The left run is sorted, so v[j] is smaller than every cell still waiting
                        // there, mid - i of them. {3, 1, 2} counts 1 merging 3 with 1, then 1
                        // merging {1, 3} with {2}: 2 in all. The strict comparison leaves equal
                        // values uncounted.
                        inversions += qint64(mid - i);
                        work[k++] = v[j++];
                    } else {
                        work[k++] = v[i++];
                    }
                }
                while (i < mid)
                    work[k++] = v[i++];
                while (j < hi)
                    work[k++] = v[j++];
            }
            v.swap(work);
        }
        return inversions;
    }

    // Ties of a sorted sequence: pairs, the cubic term, and the number of distinct values.
    template <typename Seq, typename Equal>
    void countTies(const Seq& s, Equal equal, double& pairs, double& term, qint64& distinct)
    {
        pairs = term = 0;
        distinct = 0;
        // Equal values must already be adjacent. A group of 3 adds 3 pairs and a cubic term of
        // PairProductSum(2) = 2; a group of 1 adds nothing but still counts as a distinct value.
        for (size_t i = 0; i < s.size();) {
            size_t j = i + 1;
            while (j < s.size() && equal(s[i], s[j]))
                ++j;
            const double g = double(j - i);
            pairs += g * (g - 1) / 2;
            term += PairProductSum(g - 1);
            ++distinct;
            i = j;
        }
    }
} // namespace

double PairProductSum(double n)
{
    if (n < 2)
        return 0;
    // Closed form of the sum: for n = 3, 4 * 3 * 2 / 3 = 8, which is 2 + 6.
    return (n + 1) * n * (n - 1) / 3;
}

RankPairCounts CountRankPairs(
    const std::vector<double>& x, const std::vector<double>& y, qint64* distinctX, qint64* distinctY)
{
    // Surplus values of the longer vector are ignored.
    const size_t n = std::min(x.size(), y.size());
    std::vector<std::pair<qint64, qint64>> pairs(n);
    // The scale keeps four decimals of y: shares 0.12341 and 0.12344 both become 1234 and count as
    // tied.
    for (size_t i = 0; i < n; ++i)
        pairs[i] = { roundHalfEven(x[i]), roundHalfEven(y[i] * 10000.0) };
    // Ordering by x and then y makes equal x adjacent for countTies and leaves y ascending inside
    // each x group, so pairs tied in x add no inversions.
    std::sort(pairs.begin(), pairs.end());

    RankPairCounts k;
    k.n = qint64(n);
    qint64 dx = 0, dy = 0, dxy = 0;
    countTies(
        pairs, [](const auto& a, const auto& b) { return a.first == b.first; }, k.tiePairsX, k.tieTermX, dx);
    double jointPairs = 0, jointTerm = 0;
    countTies(
        pairs, [](const auto& a, const auto& b) { return a == b; }, jointPairs, jointTerm, dxy);

    // Sorted by x then y, every inversion of the y sequence is a pair that differs in both values
    // and is discordant.
    std::vector<qint64> ys(n), work;
    for (size_t i = 0; i < n; ++i)
        ys[i] = pairs[i].second;
    k.discordant = double(countInversions(ys, work));
    // This must follow countInversions, which leaves ys sorted; before it, equal y values could
    // lie apart and be counted as separate groups.
    countTies(ys, std::equal_to<qint64>(), k.tiePairsY, k.tieTermY, dy);

    const double all = double(n) * double(n - (n > 0 ? 1 : 0)) / 2;
    // Pairs tied in both values were subtracted with the x ties and again with the y ties, so they
    // are added back once. Cases (1,1), (1,1), (2,2) give 3 - 1 - 1 + 1 - 0 = 2 concordant pairs.
    k.concordant = all - k.tiePairsX - k.tiePairsY + jointPairs - k.discordant;
    if (distinctX)
        *distinctX = dx;
    if (distinctY)
        *distinctY = dy;
    return k;
}

double RankAssociation(
    RankMeasure kind, const std::vector<double>& x, const std::vector<double>& y, RankPairCounts* counts)
{
    qint64 dx = 0, dy = 0;
    const RankPairCounts k = CountRankPairs(x, y, &dx, &dy);
    // Stored before the early return, so the caller has the counts even when the measure is
    // missing.
    if (counts)
        *counts = k;
    const double c = k.concordant, d = k.discordant, s = c - d;
    const double n = double(k.n);
    const double m = n * (n - 1) / 2;
    // Past this point at least one pair differs in both values, so n is at least 2 and the
    // tie-corrected denominators below are above zero.
    if (s == 0)
        return c + d == 0 ? SystemMissing : 0.0;
    double result = SystemMissing;
    // For x = {1, 1, 2} and y = {1, 2, 3}, s = 2, m = 3 and one pair is tied in x: TauA is 4/6,
    // TauB 2/sqrt(2 * 3), TauC 8/9, SomersD 2/2.5, SomersDxy 2/2, SomersDyx 2/3 and Gamma 2/2.
    switch (kind) {
    case RankMeasure::TauA:
        result = 2 * s / (n * (n - 1));
        break;
    case RankMeasure::TauB:
        result = s / std::sqrt((m - k.tiePairsX) * (m - k.tiePairsY));
        break;
    case RankMeasure::TauC: {
        const double mm = double(std::min(dx, dy));
        result = mm > 1 ? 2 * mm * s / ((mm - 1) * n * n) : SystemMissing;
        break;
    }
    case RankMeasure::SomersD:
        result = s / (((m - k.tiePairsX) + (m - k.tiePairsY)) / 2);
        break;
    case RankMeasure::SomersDxy:
        result = s / (m - k.tiePairsX);
        break;
    case RankMeasure::SomersDyx:
        result = s / (m - k.tiePairsY);
        break;
    case RankMeasure::Gamma:
        result = s / (c + d);
        break;
    }
    return std::isfinite(result) ? result : SystemMissing;
}

std::vector<double> RankWithTies(const std::vector<double>& values)
{
    const size_t n = values.size();
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t(0));
    // Indices are sorted instead of values, so each rank can be written back at its case's
    // original position.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return values[a] < values[b]; });
    std::vector<double> ranks(n);
    for (size_t i = 0; i < n;) {
        size_t j = i + 1;
        while (j < n && values[order[j]] == values[order[i]])
            ++j;
        // The group fills ranks i + 1 to j and takes their midpoint: {10, 20, 20, 30} becomes {1,
        // 2.5, 2.5, 4}.
        const double mean = double(i + 1) + double(j - i - 1) / 2;
        for (size_t k = i; k < j; ++k)
            ranks[order[k]] = mean;
        i = j;
    }
    return ranks;
}

double PearsonCorrelation(const std::vector<double>& x, const std::vector<double>& y)
{
    const size_t n = std::min(x.size(), y.size());
    double meanA = 0, meanB = 0, sxx = 0, syy = 0, sxy = 0;
    for (size_t k = 0; k < n; ++k) {
        const double i = double(k + 1);
        // Both deviations are taken from the means before this case; the factor (i - 1) / i below
        // relies on that. For x = {1, 3} the second case has da = 2 and adds 1 * 4 / 2 = 2, the
        // full sum of squares about the mean 2.
        const double da = x[k] - meanA, db = y[k] - meanB;
        meanA += da / i;
        meanB += db / i;
        sxx += (i - 1) * da * da / i;
        syy += (i - 1) * db * db / i;
        sxy += (i - 1) * da * db / i;
    }
    const double p = sxx * syy;
    // The negated test also catches NaN and empty input.
    if (!(p > 0))
        return SystemMissing;
    const double r = sxy / std::sqrt(p);
    // Rounding can carry r slightly past 1 in size, hence the clamp.
    return std::isfinite(r) ? std::clamp(r, -1.0, 1.0) : SystemMissing;
}

double OneWayAnovaF(const std::vector<double>& x, const std::vector<double>& y, int* groupCount)
{
    struct Group {
        double n = 0, sum = 0;
    };
    std::unordered_map<double, int> index;
    std::vector<Group> groups;
    const size_t count = std::min(x.size(), y.size());
    std::vector<int> groupOf(count, -1);
    bool tooMany = false;
    double n = 0, sum = 0;
    for (size_t i = 0; i < count; ++i) {
        auto it = index.find(x[i]);
        if (it == index.end()) {
            // A new value beyond the limit opens no group and makes the result missing; groupCount
            // then reports kMaxAnovaGroups.
            if (int(groups.size()) >= kMaxAnovaGroups) {
                tooMany = true;
                continue;
            }
            it = index.emplace(x[i], int(groups.size())).first;
            groups.push_back({});
        }
        groupOf[i] = it->second;
        groups[size_t(it->second)].n += 1;
        groups[size_t(it->second)].sum += y[i];
        n += 1;
        sum += y[i];
    }
    const int k = int(groups.size());
    if (groupCount)
        *groupCount = k;
    // No groups means no cases, so this return also protects the division by n.
    if (k <= 1 || tooMany)
        return SystemMissing;
    // Sums of squares about the means (the same quantities as the sums of squares less the squared
    // sums, without their loss of precision).
    const double mean = sum / n;
    double between = 0, within = 0;
    for (const Group& g : groups)
        between += g.n * (g.sum / g.n - mean) * (g.sum / g.n - mean);
    // A second pass is needed because the group means are known only after the first. For x = {1,
    // 1, 2, 2} and y = {1, 3, 5, 7}, between is 16 and within is 4, so F = (16 / 1) / (4 / 2) = 8.
    for (size_t i = 0; i < count; ++i) {
        if (groupOf[i] < 0)
            continue;
        const Group& g = groups[size_t(groupOf[i])];
        const double d = y[i] - g.sum / g.n;
        within += d * d;
    }
    if (n - k == 0 || between * within == 0)
        return SystemMissing;
    const double f = (between / (k - 1)) / (within / (n - k));
    return std::isfinite(f) ? f : SystemMissing;
}

} // namespace vx
