// Statistics over the individual cases of a crosstab row: the seven rank-association measures, ranks
// with ties, Pearson's correlation and the one-way analysis of variance. x is the crossed variable's
// value of each case, y the item's count (or share of the case's words) in the same case.
#pragma once

#include "numeric/stats/Probability.h"

#include <vector>

namespace vx
{

enum class RankMeasure { TauA = 1, TauB, TauC, SomersD, SomersDxy, SomersDyx, Gamma };

// Pair counts of the cases (x, y): x rounded to an integer, y x 10,000 rounded (halves to even), then
// concordant, discordant and tied pairs counted in O(n log n). Ties are counted per group of equal
// values, so a group of g cases ties g (g - 1) / 2 pairs.
RankPairCounts CountRankPairs(const std::vector<double>& x, const std::vector<double>& y, qint64* distinctX = nullptr,
    qint64* distinctY = nullptr);

// The measure over every case given. SystemMissing when no pair differs in both values; 0 when
// concordant and discordant pairs balance. Tau-c is Stuart's 2 m S / ((m - 1) n^2), m the smaller
// number of distinct x and y values. counts, when given, receives the pair counts (for the
// significance).
double RankAssociation(
    RankMeasure kind, const std::vector<double>& x, const std::vector<double>& y, RankPairCounts* counts = nullptr);

// The values replaced by their ranks from 1, ties taking their mean rank.
std::vector<double> RankWithTies(const std::vector<double>& values);
// sum of a (a - 1) for a = 2..n; 0 when n < 2.
double PairProductSum(double n);
// Pearson's r by running means and co-moments; SystemMissing when either variable is constant.
double PearsonCorrelation(const std::vector<double>& x, const std::vector<double>& y);

// One-way analysis of variance of y over the groups of equal x: F, or SystemMissing with fewer than 2
// groups, more than 256 groups, no within-group or no between-group variance, or no degrees of
// freedom left. groupCount receives the number of groups found.
double OneWayAnovaF(const std::vector<double>& x, const std::vector<double>& y, int* groupCount = nullptr);
inline constexpr int kMaxAnovaGroups = 256;

} // namespace vx
