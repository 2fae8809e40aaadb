// Row statistics and displayed values of the crosstab.
#include "crosstab/table/CrosstabStatistics.h"

#include <cmath>
#include <limits>

namespace vx
{

namespace
{
    // Turns the counts of a crosstab into the numbers shown for its rows and cells. The table
    // statistics and the specificity read the finished count matrix, while the case-level ones
    // take two steps: ReadItemCaseHits reads the records once and lists the cases of each item,
    // then CaseLevelStatistics pairs those hits with the crossed variable's values. Both routes
    // return a RowStatistic that stays undefined when the figures allow no result. Row and column
    // arguments count from 0, the cells of the matrix from 1.
    const double kNaN = std::numeric_limits<double>::quiet_NaN();

    // Uses the current rounding mode, by default halves to even, so weighted totals of 0.5 and 2.5
    // become 0 and 2.
    double rounded(double v)
    {
        return std::nearbyint(v);
    }

    double finiteOr(double v, double fallback)
    {
        return std::isfinite(v) ? v : fallback;
    }

    std::optional<RankMeasure> rankMeasure(StatisticKind s)
    {
        switch (s) {
        case StatisticKind::TauA:
            return RankMeasure::TauA;
        case StatisticKind::TauB:
            return RankMeasure::TauB;
        case StatisticKind::TauC:
            return RankMeasure::TauC;
        case StatisticKind::SomersD:
            return RankMeasure::SomersD;
        case StatisticKind::SomersDxy:
            return RankMeasure::SomersDxy;
        case StatisticKind::SomersDyx:
            return RankMeasure::SomersDyx;
        case StatisticKind::Gamma:
            return RankMeasure::Gamma;
        default:
            return std::nullopt;
        }
    }
} // namespace

double RowTotal(const CrosstabRun& run, int row, CrossWhat what)
{
    if (row < 0 || row >= int(run.items.size()))
        return 0;
    const CrosstabItem& item = run.items[size_t(row)];
    return what == CrossWhat::CaseOccurrence ? item.cases : item.frequency;
}

RowStatistic TableStatistic(StatisticKind kind, const CrosstabTable& table, const CrosstabRun& run, int row)
{
    RowStatistic out;
    const double p = RowTotal(run, row, table.what());
    if (rounded(p) == 0 || row < 0 || row >= table.rowCount())
        return out;
    const bool ratio = kind == StatisticKind::LikelihoodRatio;
    const double n = run.analysedCases();
    const double tokens = run.totalTokens;
    double x = 0;
    int k = 0;
    for (int c = 0; c < table.columnCount(); ++c) {
        const CrosstabColumn& col = table.columns()[size_t(c)];
        const double o = table.counts().Get(row + 1, c + 1);
        // Example with 100 cases, an item in 20 of them and a column of 50 cases, 15 with the
        // item: 10 are expected present and 40 absent, against 15 and 35 found, so chi-square
        // gains 25 / 10 + 25 / 40 = 3.125.
        if (table.what() == CrossWhat::CaseOccurrence) {
            const double nc = rounded(col.cases);
            if (nc <= 0 || n <= 0)
                continue;
            ++k;
            const double e = nc / n * p;
            const double absent = nc - o;
            const double eAbsent = nc / n * (n - p);
            if (ratio) {
                // A term with an observed count of 0 tends to 0, but 0 * log(0) would turn the sum
                // into NaN, so it is skipped.
                if (o > 0 && e > 0)
                    x += 2 * o * std::log(o / e);
                if (absent > 0 && eAbsent > 0)
                    x += 2 * absent * std::log(absent / eAbsent);
            } else {
                if (e > 0)
                    x += (o - e) * (o - e) / e;
                if (eAbsent > 0)
                    x += (absent - eAbsent) * (absent - eAbsent) / eAbsent;
            }
        } else {
            const double w = rounded(col.tokens);
            if (w <= 0 || tokens <= 0)
                continue;
            ++k;
            // Here the present cell alone is compared: 30 occurrences and a column with 2000 of
            // 10000 tokens give an expected 6.
            const double e = w / tokens * p;
            if (ratio) {
                if (o > 0)
                    x += 2 * o * std::log(o / e);
            } else {
                x += (o - e) * (o - e) / e;
            }
        }
    }
    if (!std::isfinite(x) || k == 0)
        return out;
    out.value = x;
    out.probability = ChiSquareProbability(k - 1, x);
    return out;
}

RowStatistic TargetSpecificity(const CrosstabTable& table, const CrosstabRun& run, int row, int targetColumn)
{
    RowStatistic out;
    if (row < 0 || row >= table.rowCount() || targetColumn < 0 || targetColumn >= table.columnCount())
        return out;
    const CrosstabColumn& col = table.columns()[size_t(targetColumn)];
    const double o = table.counts().Get(row + 1, targetColumn + 1);
    const double rest = RowTotal(run, row, table.what()) - o;
    double inside = 0, outside = 0;
    if (table.what() == CrossWhat::TotalFrequency) {
        inside = rounded(col.tokens);
        outside = run.totalTokens - inside;
    } else {
        inside = rounded(col.cases);
        outside = run.analysedCases() - inside;
    }
    // With 8 of 12 occurrences in a column of 1000 tokens and 4000 tokens outside, the rates are
    // 0.008 and 0.001 and the specificity is 0.889. An item without occurrences gives 0 / 0, which
    // the finite test below leaves undefined.
    const double in = o / inside, out2 = rest / outside;
    const double s = in / (in + out2);
    if (std::isfinite(s)) {
        out.value = s;
        out.probability = 0;
    }
    return out;
}

ItemCaseHits ReadItemCaseHits(const CrosstabRun& run, CrosstabEngine& engine, CrosstabReadReport* report)
{
    const size_t items = run.items.size();
    ItemCaseHits hits(items);
    // Cases are walked in run order, so the positions in each item's list ascend. A record that
    // throws is counted in the report, if there is one, and the pass goes on; the text kept is
    // that of the first failure.
    for (size_t p = 0; p < run.cases.size(); ++p) {
        try {
            for (const ItemHit& h : engine.recordHits(run.cases[p].record))
                if (h.item >= 0 && size_t(h.item) < items && h.weight > 0)
                    hits[size_t(h.item)].push_back({ int(p), h.weight });
        } catch (const std::exception& e) {
            if (report && report->unreadableRecords++ == 0)
                report->firstFailure
                    = QStringLiteral("Record %1: %2").arg(run.cases[p].record).arg(QString::fromUtf8(e.what()));
        }
    }
    return hits;
}

CaseLevelStatistics::CaseLevelStatistics(
    const CrosstabRun& run, const std::vector<std::optional<double>>& crossedValues, CrossWhat what, bool relative)
    : occurrence_(what == CrossWhat::CaseOccurrence)
    , relative_(relative && what == CrossWhat::TotalFrequency)
{
    // x_ and words_ hold the used cases only, and slot_ leads from a case position to its place in
    // them. With the values 5, missing, 7 slot_ becomes 0, -1, 1. Cases beyond the end of
    // crossedValues stay at -1 too.
    slot_.assign(run.cases.size(), -1);
    for (size_t p = 0; p < run.cases.size() && p < crossedValues.size(); ++p) {
        if (!crossedValues[p])
            continue;
        slot_[p] = int(x_.size());
        x_.push_back(*crossedValues[p]);
        words_.push_back(run.cases[p].words);
    }
}

RowStatistic CaseLevelStatistics::compute(StatisticKind kind, const std::vector<std::pair<int, double>>& hits)
{
    RowStatistic out;
    // Cases without a hit must stay in the sample with 0, since the hits list only cases that hold
    // the item.
    y_.assign(x_.size(), 0.0);
    for (const auto& [position, weight] : hits) {
        if (position < 0 || position >= int(slot_.size()) || slot_[size_t(position)] < 0)
            continue;
        const size_t s = size_t(slot_[size_t(position)]);
        double y = occurrence_ ? 1.0 : weight;
        // A weight of 3 in a case of 600 words becomes 0.005; a case without words keeps its
        // weight, as there is nothing to divide by.
        if (relative_ && words_[s] > 0)
            y /= words_[s];
        // Assigned, not added: the hits have to hold one summed entry per case.
        y_[s] = y;
    }
    const qint32 n = qint32(x_.size());
    if (kind == StatisticKind::FTest) {
        int groups = 0;
        out.value = OneWayAnovaF(x_, y_, &groups);
        // OneWayAnovaF reports how many groups it found; 3 groups over 20 cases give 2 and 17
        // degrees of freedom.
        if (out.defined())
            out.probability = FProbability(out.value, groups - 1, double(n) - groups);
    } else if (const std::optional<RankMeasure> measure = rankMeasure(kind)) {
        RankPairCounts counts;
        out.value = RankAssociation(*measure, x_, y_, &counts);
        if (out.defined())
            out.probability = KendallTauSignificance(counts);
    } else if (kind == StatisticKind::Rho || kind == StatisticKind::R) {
        if (kind == StatisticKind::Rho) {
            // The crossed values are ranked once, because x_ is fixed after construction, while y_
            // changes with the item and is ranked anew.
            if (xRanks_.size() != x_.size())
                xRanks_ = RankWithTies(x_);
            out.value = PearsonCorrelation(xRanks_, RankWithTies(y_));
        } else {
            out.value = PearsonCorrelation(x_, y_);
        }
        if (out.defined())
            out.probability = CorrelationProbability(n, out.value);
    }
    return out;
}

DoubleMatrix ComputeDisplayedValues(DisplayKind display, const CrosstabTable& table, const CrosstabRun& run)
{
    const DoubleMatrix& counts = table.counts();
    const int rows = counts.rowCount(), cols = counts.columnCount();
    DoubleMatrix out = CopyDoubleMatrix(counts);
    if (display == DisplayKind::Count)
        return out;
    const bool occurrence = table.what() == CrossWhat::CaseOccurrence;
    const double n = run.analysedCases();

    std::vector<double> rowSums(size_t(rows), 0.0), colSums(size_t(cols), 0.0);
    double total = 0;
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c) {
            const double o = counts.Get(r, c);
            rowSums[size_t(r - 1)] += rounded(o);
            colSums[size_t(c - 1)] += o;
            total += o;
        }

    for (int r = 1; r <= rows; ++r) {
        const double p = RowTotal(run, r - 1, table.what());
        for (int c = 1; c <= cols; ++c) {
            const CrosstabColumn& col = table.columns()[size_t(c - 1)];
            const double o = counts.Get(r, c);
            double v = kNaN;
            switch (display) {
            case DisplayKind::Count:
                v = o;
                break;
            case DisplayKind::RowPercent:
                v = o / rowSums[size_t(r - 1)] * 100;
                break;
            case DisplayKind::ColumnPercent:
                v = o / colSums[size_t(c - 1)] * 100;
                break;
            case DisplayKind::TotalPercent:
                v = o / total * 100;
                break;
            case DisplayKind::PercentOfCasesOrRate:
                v = occurrence ? o / n * 100 : o / col.tokens * 10000;
                break;
            case DisplayKind::CategoryPercent:
                v = o / rounded(col.cases) * 100;
                break;
            case DisplayKind::StandardizedResidual:
            case DisplayKind::AdjustedResidual: {
                // With 100 cases, an item in 20, a column of 50 and 15 found, e is 10. The
                // standardized residual is 5 / sqrt(10) = 1.58; the adjusted one divides by
                // sqrt(10 * 0.5 * 0.8) = 2 and gives 2.5.
                const double w = rounded(occurrence ? col.cases : col.tokens);
                const double e = occurrence ? w / n * p : w / run.totalTokens * p;
                v = display == DisplayKind::StandardizedResidual ? (o - e) / std::sqrt(e)
                                                                 : (o - e) / std::sqrt(e * (1 - e / p) * (1 - e / w));
                break;
            }
            }
            // Divisions by 0 end as infinity or NaN; both become NaN, so the caller has one thing
            // to test.
            out.Put(r, c, finiteOr(v, kNaN));
        }
    }
    return out;
}

} // namespace vx
