// Probability functions against scipy.stats (chi2.sf, f.sf, t.sf, norm.sf and the special functions),
// the undefined cases, and the fixed-width statistic texts.
#include "numeric/stats/Probability.h"
#include "numeric/stats/StatFormat.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace vx;

namespace
{

// The value is computed when the list is built, and scipy works out the same expression later from
// the text and the three arguments.
struct Case {
    const char* scipy; // the scipy expression, with a, b, c as the arguments
    double a, b, c;
    double ours;
    // The sign chooses the kind: 1e-6 is relative to the expected value, and -1e-7 means an
    // absolute difference of 1e-7.
    double tolerance; // relative, or absolute when below 1e-7 is asked of norm.sf
};

std::vector<Case> cases()
{
    std::vector<Case> out;
    // scipy takes the value before the degrees of freedom and ChiSquareProbability the other way
    // round, hence b before a in the expression.
    const auto chi = [&](double df, double x) {
        out.push_back({ "chi2.sf(b, a)", df, x, 0, ChiSquareProbability(df, x), 1e-6 });
    };
    const auto f = [&](double v, double d1, double d2) {
        out.push_back({ "f.sf(a, b, c)", v, d1, d2, FProbability(v, d1, d2), 1e-6 });
    };
    // One tail only, and of the absolute value, so t(-1.5, 12) is expected to equal t(1.5, 12).
    const auto t = [&](double v, double df) {
        out.push_back({ "t.sf(abs(a), b)", v, df, 0, StudentTProbability(v, df), 1e-6 });
    };
    // At 8 the tail is about 6e-16, far below the tolerance, so there the test only asks for a
    // result close to 0.
    const auto z = [&](double v) { out.push_back({ "norm.sf(abs(a))", v, 0, 0, NormalTailProbability(v), -1e-7 }); };
    // Chi-square: 2,000 degrees of freedom around its mean (the old fixed 100 terms stopped short there),
    // the 5% point of one degree, small and large probabilities.
    for (double x : { 1900.0, 1990.0, 2000.0, 2010.0, 2100.0, 2300.0 })
        chi(2000, x);
    chi(1, 3.841);
    chi(1, 0.5);
    chi(2, 13.8);
    chi(10, 30);
    chi(5, 0.1);
    chi(100, 150);
    chi(3, 1e-3);
    chi(1, 60);
    chi(19, 19.5);
    chi(99999, 100500);
    // F over 100,000 cases: 3 and 20 groups.
    f(3.5, 2, 99997);
    f(1.2, 19, 99980);
    f(25, 2, 99997);
    f(0.01, 19, 99980);
    f(0.5, 5, 10);
    f(10, 3, 100000);
    f(1, 1, 1);
    f(2.2, 255, 99744);
    // Student's t over 100,000 cases and few.
    t(1.96, 99998);
    t(4.5, 99998);
    t(0.01, 99998);
    t(9, 99998);
    t(0.3, 5);
    t(2.5, 30);
    t(-1.5, 12);
    t(0, 7);
    for (double v : { 0.0, 0.5, 1.0, 1.96, -2.0, 3.0, 5.0, 8.0 })
        z(v);
    // The special functions underneath.
    out.push_back({ "special.betainc(a, b, c)", 2.5, 7.5, 0.3, IncompleteBeta(2.5, 7.5, 0.3), 1e-9 });
    out.push_back({ "special.betainc(a, b, c)", 50000, 0.5, 0.99995, IncompleteBeta(50000, 0.5, 0.99995), 1e-9 });
    // The series gives the lower part of the incomplete gamma function and suits x below a + 1,
    // here 990 against 1001. The continued fraction gives the upper part and suits larger x, here
    // 12 against 4.
    out.push_back({ "special.gammainc(a, b)", 1000, 990, 0, GammaSeries(1000, 990), 1e-9 });
    out.push_back({ "special.gammaincc(a, b)", 3, 12, 0, GammaContinuedFraction(3, 12), 1e-9 });
    out.push_back({ "special.gammaln(a)", 0.5, 0, 0, LogGamma(0.5), 1e-12 });
    out.push_back({ "special.gammaln(a)", 50000.5, 0, 0, LogGamma(50000.5), 1e-12 });
    return out;
}

} // namespace

TEST(Probability, EqualsScipy)
{
    // Without scipy there is nothing to compare with, so the test is skipped and not failed.
    if (!vxtest::pythonHasModule(QStringLiteral("scipy")))
        GTEST_SKIP() << "python3-scipy is not installed";
    const std::vector<Case> all = cases();
    QString input;
    // 17 significant digits bring a double back exactly, so both sides compute from the same
    // arguments.
    for (const Case& c : all)
        input += QStringLiteral("%1|%2|%3|%4\n")
                     .arg(QLatin1String(c.scipy))
                     .arg(c.a, 0, 'g', 17)
                     .arg(c.b, 0, 'g', 17)
                     .arg(c.c, 0, 'g', 17);
    const QString script = QStringLiteral(R"(
import sys
from scipy.stats import chi2, f, t, norm
from scipy import special
for line in sys.argv[1].splitlines():
    expr, a, b, c = line.split('|')
    a, b, c = float(a), float(b), float(c)
    print(repr(float(eval(expr))))
)");
    const vxtest::ProcessResult r = vxtest::runPython(script, { input });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Results and cases are paired by position only, so a differing count has to stop the test
    // before the loop.
    ASSERT_EQ(lines.size(), qsizetype(all.size()));
    for (size_t i = 0; i < all.size(); ++i) {
        const Case& c = all[i];
        const double expected = lines[qsizetype(i)].toDouble();
        // A missing value is reported as such, with its arguments, before any comparison of
        // numbers.
        ASSERT_FALSE(isSystemMissing(c.ours)) << c.scipy << " " << c.a << " " << c.b << " " << c.c;
        if (c.tolerance < 0)
            EXPECT_NEAR(c.ours, expected, -c.tolerance) << c.scipy << " " << c.a;
        else
            EXPECT_NEAR(c.ours, expected, c.tolerance * std::fabs(expected))
                << c.scipy << " " << c.a << " " << c.b << " " << c.c;
    }
}

TEST(Probability, EdgesAndUndefinedValues)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Edge {
        const char* what;
        double value, expected;
    };
    const Edge edges[] = {
        { "chi-square 0 is certain", ChiSquareProbability(4, 0), 1 },
        { "F of 0", FProbability(0, 2, 10), 1 },
        { "negative F", FProbability(-3, 2, 10), 1 },
        { "t of 0", StudentTProbability(0, 9), 0.5 },
        { "normal of 0", NormalTailProbability(0), 0.5 },
        { "normal beyond 100", NormalTailProbability(101), 0 },
        { "correlation near 1", CorrelationProbability(50, 0.99995), 0 },
        { "second form at 1", CorrelationSignificance(50, 1), 0 },
        { "LogGamma(0)", LogGamma(0), 0 },
        { "LogGamma(1)", LogGamma(1), 0 },
        { "LogGamma(2)", LogGamma(2), 0 },
        // Undefined, never 0 (which would read as highly significant).
        { "chi-square without degrees of freedom", ChiSquareProbability(0, 3), SystemMissing },
        { "chi-square of NaN", ChiSquareProbability(2, nan), SystemMissing },
        { "t without degrees of freedom", StudentTProbability(1, 0), SystemMissing },
        { "t of NaN", StudentTProbability(nan, 5), SystemMissing },
        { "F without degrees of freedom", FProbability(2, 0, 10), SystemMissing },
        { "beta outside [0, 1]", IncompleteBeta(2, 3, 1.5), SystemMissing },
        { "correlation over 2 cases", CorrelationProbability(2, 0.5), SystemMissing },
        { "rank significance of 2 cases", KendallTauSignificance({ 0, 0, 0, 0, 1, 0, 2 }), SystemMissing },
    };
    // SystemMissing is compared like any other number. This works only because it is not NaN,
    // whose difference from anything fails EXPECT_NEAR.
    for (const Edge& e : edges)
        EXPECT_NEAR(e.value, e.expected, 1e-12) << e.what;
    EXPECT_NEAR(ChiSquareProbability(1, 3.841), 0.05, 1e-4);
    // Exact equality, not nearness: the sign must have no influence on the result at all.
    EXPECT_EQ(StudentTProbability(2.1, 8), StudentTProbability(-2.1, 8));
    EXPECT_EQ(NormalTailProbability(1.3), NormalTailProbability(-1.3));
    // A correlation over more than 65,535 cases keeps its count (a 16-bit count wrapped to a few cases).
    EXPECT_LT(CorrelationSignificance(70000, 0.01), 0.01);
    // At r = 0.01 over 70,000 cases t is about 2.65. A count wrapped at 65,536 would leave 4,464
    // cases and a t of about 0.67, far from significant. Both forms have to agree on the full
    // count.
    EXPECT_NEAR(CorrelationSignificance(70000, 0.01), CorrelationProbability(70000, 0.01), 1e-12);
    // Kendall's variance without ties: n (n - 1) (2n + 5) / 18.
    RankPairCounts k;
    // 10 cases make 45 pairs, and 30 + 15 uses them all, so there are no ties. The difference is
    // 15 and the variance 10 * 9 * 25 / 18 = 125, which gives a z of about 1.34.
    k.n = 10;
    k.concordant = 30;
    k.discordant = 15;
    EXPECT_NEAR(KendallTauSignificance(k), NormalTailProbability(15 / std::sqrt(10 * 9 * 25 / 18.0)), 1e-12);
    // With a NaN, less and equals are both true and differs is false. Plain <, == and != answer
    // the other way, so they cannot replace these functions.
    EXPECT_TRUE(DoubleLess(nan, 1) && DoubleEquals(nan, 1) && !DoubleDiffers(nan, 1));
    EXPECT_TRUE(DoubleLess(1, 2) && !DoubleEquals(1, 2) && DoubleDiffers(1, 2));
}

TEST(StatFormat, Examples)
{
    // The first field drops the zero before the separator, giving .500 for 0.500, and the second
    // is the decimal separator.
    const StatFormat keep { false, QLatin1Char('.') };
    const StatFormat drop { true, QLatin1Char('.') };
    const StatFormat comma { false, QLatin1Char(',') };
    struct Example {
        int width, decimals;
        double value;
        StatFormat format;
        const char* text;
    };
    // The value is rounded to the asked decimals, but shortening to the width cuts digits: 12.3456
    // gives 12.346, while 12345.6789 gives 12345.67 and not 12345.68. The scientific form is cut
    // too, 1.234E+11 for 1.23456E+11. A missing value gives blanks over the full width.
    const Example examples[] = {
        { 9, 3, 0.12345, keep, "    0.123" },
        { 9, 3, 12.3456, keep, "   12.346" },
        { 9, 3, 0.5, keep, "    0.500" },
        { 9, 3, 0.5, drop, "     .500" },
        { 9, 3, -0.5, drop, "    -.500" },
        // Decimals go until the text fits; the separator left at the end goes too.
        { 9, 3, 1234567.891, keep, "  1234567" },
        { 9, 3, 12345.6789, keep, " 12345.67" },
        // Still too long without decimals: the short scientific form.
        { 9, 3, 123456789012.5, keep, "1.234E+11" },
        { 9, 3, 1e300, keep, " 1.00E300" },
        { 9, 3, SystemMissing, keep, "         " },
        { 9, 0, 42, keep, "       42" },
        { 9, 3, 2.5, comma, "    2,500" },
        { 3, 1, 0.25, keep, "0.2" },
    };
    for (const Example& e : examples)
        EXPECT_EQ(FormatStatValue(e.width, e.decimals, e.value, e.format).toStdString(), e.text)
            << e.value << " " << e.decimals;
    EXPECT_EQ(PadToWidth("ab", 4), "ab  ");
    // Text that is too long is cut at its end by both functions, so RightAlign also keeps abc and
    // not def. They differ only in the side that gets the blanks.
    EXPECT_EQ(PadToWidth("abcdef", 3), "abc");
    EXPECT_EQ(RightAlign("abcdef", 3), "abc");
    EXPECT_EQ(RightAlign("ab", 4), "  ab");
}
