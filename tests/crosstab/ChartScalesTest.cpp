// Scales of the frequency charts, histogram bins and the box plot's quartiles (checked against numpy).
#include "crosstab/charts/ChartScales.h"

#include "TestSupport.h"

#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vx;

// Checks the numbers behind the charts as plain values, with no window made: axis maximum,
// increment and label format, decimal magnitude, histogram bins and box statistics. The first
// tests walk tables of inputs with hand-written results. A range computed by NiceBinRange is
// passed on to HistogramCounts, which is also given hand-made ranges, usable and not. The
// quartiles are compared with those numpy computes in a Python process from the same samples, and
// that test is skipped where numpy is not installed.
TEST(ChartScales, FrequencyAndVariableAxes)
{
    // The maximum leaves about a tenth of headroom: 100 gives 110 and 4 gives 4.4, but 12 gives
    // the whole number 13, not 13.2.
    struct {
        double h, max, inc;
        const char* format;
    } const frequency[] = { { 12, 13, 1, "%.0f" }, { 4, 4.4, 0.5, "%.1f" }, { 1.5, 1.65, 0.2, "%.1f" },
        { 100, 110, 11, "%.0f" } };
    for (const auto& c : frequency) {
        const AxisScale s = FrequencyAxisScale(c.h, false);
        EXPECT_DOUBLE_EQ(s.minimum, 0);
        EXPECT_NEAR(s.maximum, c.max, 1e-12) << c.h;
        EXPECT_DOUBLE_EQ(s.increment, c.inc) << c.h;
        EXPECT_EQ(s.format, QString::fromLatin1(c.format)) << c.h;
    }
    EXPECT_EQ(FrequencyAxisScale(12, true).format, QStringLiteral("%.0f%%"));
    EXPECT_EQ(FrequencyAxisScale(3, true).format, QStringLiteral("%.1f%%"));

    struct {
        double m, max, inc;
    } const variable[] = { { 3, 3.5, 0.5 }, { 12, 13, 1 }, { 4.5, 5.5, 0.5 }, { 1, 1.5, 0.2 } };
    for (const auto& c : variable) {
        const AxisScale s = VariableAxisScale(c.m, false);
        EXPECT_DOUBLE_EQ(s.maximum, c.max) << c.m;
        EXPECT_DOUBLE_EQ(s.increment, c.inc) << c.m;
    }
}

TEST(ChartScales, DecimalMagnitude)
{
    // From 1 up the power of ten is rounded up (10 gives 1, 11 gives 2), below 1 it is rounded
    // down (0.5 gives -1). The sign is ignored, and 0, which has no logarithm, gives 1.
    const std::pair<double, int> cases[] = { { 0, 1 }, { 5, 1 }, { 10, 1 }, { 11, 2 }, { 1, 0 }, { 0.5, -1 },
        { 0.05, -2 }, { -250, 3 } };
    for (const auto& [x, m] : cases)
        EXPECT_EQ(DecimalMagnitude(x), m) << x;
}

TEST(ChartScales, NiceBinRange)
{
    struct {
        double lo, hi, lower, upper, width;
    } const cases[] = { { 3, 97, 0, 100, 5 }, { 0, 28, 0, 30, 1.5 }, { 5, 5, 4, 6.1, 0.1 } };
    for (const auto& c : cases) {
        const BinRange r = NiceBinRange(c.lo, c.hi, 20);
        EXPECT_NEAR(r.lower, c.lower, 1e-9) << c.lo << ".." << c.hi;
        EXPECT_NEAR(r.upper, c.upper, 1e-9) << c.lo << ".." << c.hi;
        EXPECT_NEAR(r.width, c.width, 1e-12) << c.lo << ".." << c.hi;
    }
    // The equal values land in one bin: width 0.1 over a range covering 4 to 6.
    const BinRange r = NiceBinRange(5, 5, 20);
    const QList<double> counts = HistogramCounts(r, { { 5, 7 } });
    ASSERT_EQ(counts.size(), 21);
    // The value 5 lies (5 - 4) / 0.1 = 10 widths above the lower bound, and its frequency of 7 is
    // counted there.
    EXPECT_EQ(counts[10], 7);
}

TEST(ChartScales, HistogramRefusesUnusableBounds)
{
    // Typed in the options dialog: a zero width or bounds in the wrong order never reach the binning.
    const BinRange bad[] = { { 0, 10, 0 }, { 10, 0, 1 }, { 0, 10, -1 }, { 5, 5, 1 } };
    for (const BinRange& r : bad) {
        EXPECT_FALSE(CheckBinRange(r).isEmpty());
        EXPECT_TRUE(HistogramCounts(r, { { 1, 1 } }).isEmpty());
    }
    // Bins include their lower edge: 0 and 4.9 give 1 + 2 = 3 in the first, 5 gives 3 in the
    // second; 10 and -1 are not counted.
    const QList<double> counts = HistogramCounts({ 0, 10, 5 }, { { 0, 1 }, { 4.9, 2 }, { 5, 3 }, { 10, 4 }, { -1, 9 } });
    EXPECT_EQ(counts, (QList<double> { 3, 3 })) << "a value on the upper bound falls in the bin after the last";
}

TEST(ChartScales, BoxPlotQuartilesMatchNumpy)
{
    if (!vxtest::pythonHasModule(QStringLiteral("numpy")))
        GTEST_SKIP() << "numpy is not installed";
    QRandomGenerator rng(17);
    QStringList samples;
    std::vector<std::vector<double>> all;
    for (int n : { 1, 2, 5, 10, 37, 100 }) {
        std::vector<double> v;
        QStringList text;
        for (int i = 0; i < n; ++i) {
            v.push_back(std::round(rng.generateDouble() * 1000) / 10);
            // 17 significant digits carry a double through text unchanged, so both sides compute
            // from identical values.
            text << QString::number(v.back(), 'g', 17);
        }
        v.push_back(500); // an outlier beyond the whiskers
        text << QStringLiteral("500");
        all.push_back(v);
        samples << text.join(QLatin1Char(' '));
    }
    const QString script = QStringLiteral(R"(
import sys, numpy as np
for line in open(sys.argv[1]).read().strip().split('\n'):
    v = np.array([float(x) for x in line.split()])
    print(' '.join(repr(float(x)) for x in np.percentile(v, [25, 50, 75], method='linear')))
)");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("samples.txt"));
    ASSERT_TRUE(vxtest::writeFile(path, samples.join(QLatin1Char('\n')).toUtf8()));
    const vxtest::ProcessResult r = vxtest::runPython(script, { path });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = r.out.trimmed().split(QLatin1Char('\n'));
    // The loop below indexes the lines by sample, so a missing one must end the test here.
    ASSERT_EQ(lines.size(), qsizetype(all.size()));
    for (size_t i = 0; i < all.size(); ++i) {
        const QStringList q = lines[qsizetype(i)].split(QLatin1Char(' '));
        const BoxStatistics b = ComputeBoxStatistics(all[i]);
        EXPECT_NEAR(b.q1, q[0].toDouble(), 1e-9);
        EXPECT_NEAR(b.median, q[1].toDouble(), 1e-9);
        EXPECT_NEAR(b.q3, q[2].toDouble(), 1e-9);
        // In the samples of two and three values 500 itself pulls up the third quartile: 0, 100,
        // 500 has quartiles 50 and 300, so the limit is 300 + 1.5 * 250 = 675 and 500 is no
        // outlier.
        if (all[i].size() > 3) {
            EXPECT_EQ(b.outliers, std::vector<double> { 500 });
            EXPECT_LE(b.upperWhisker, b.q3 + 1.5 * (b.q3 - b.q1));
        }
    }
}
