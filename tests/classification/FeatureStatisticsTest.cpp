// Feature statistics against scipy (chi2_contingency without correction, chisquare, chi2.sf, norm.isf),
// the biserial correlation against its textbook form, and the edge cases of the three bases.
#include "classification/FeatureStatistics.h"

#include "ClassifyCheck.h"

#include <gtest/gtest.h>

#include <random>

using namespace vx;
using classifytest::toJson;

namespace
{

const std::vector<QString> kLabels { "Dem", "Rep", "Whig", "Ind" };

FeatureClassInput input(
    std::vector<double> cells, std::vector<double> classCases, double C, double T, std::vector<double> classWords = {})
{
    FeatureClassInput in;
    in.cells = std::move(cells);
    in.classCases = std::move(classCases);
    in.cases = C;
    in.total = T;
    for (double n : in.classCases)
        in.processedCases += n;
    in.classWords = classWords.empty() ? std::vector<double>(in.classCases.size(), 1000.0) : std::move(classWords);
    for (double w : in.classWords)
        in.totalWords += w;
    return in;
}

} // namespace

TEST(FeatureStatistics, EqualScipyOnEveryBase)
{
    std::mt19937 gen(17);
    QJsonArray scenarios;
    for (int s = 0; s < 24; ++s) {
        const int K = 2 + s % 3;
        std::vector<double> n, cells, words;
        double C = 0;
        double T = 0;
        const int base = s % 3;
        for (int w = 0; w < K; ++w) {
            n.push_back(double(std::uniform_int_distribution<int>(10, 60)(gen)));
            const double occ = double(std::uniform_int_distribution<int>(1, int(n.back()) - 1)(gen));
            const double freq = occ + double(std::uniform_int_distribution<int>(0, 40)(gen));
            words.push_back(double(std::uniform_int_distribution<int>(2000, 9000)(gen)));
            cells.push_back(base == 0 ? occ : freq);
            C += occ;
            T += freq;
        }
        const FeatureClassInput in = input(cells, n, C, T, words);
        const FeatureStat st = FindStat(in, StatBase(base), kLabels);
        QJsonObject sc;
        sc["cells"] = toJson(cells);
        sc["classCases"] = toJson(n);
        sc["classWords"] = toJson(words);
        sc["N"] = in.processedCases;
        sc["T"] = T;
        sc["C"] = C;
        sc["W"] = in.totalWords;
        sc["base"] = base;
        sc["global"] = st.globalChi2;
        sc["globalP"] = st.globalP;
        sc["max"] = st.maxChi2;
        sc["maxP"] = st.maxP;
        sc["bestClass"] = st.bestClass;
        scenarios.append(sc);
    }
    QJsonArray inverse;
    for (double p : { 0.0001, 0.001, 0.01, 0.025, 0.05, 0.1, 0.2, 0.3, 0.4, 0.45, 0.49, 0.4999 })
        inverse.append(QJsonArray { p, InverseNormal(p) });
    QJsonArray biserial;
    for (const auto& [a, n, r] :
        { std::tuple { 3.0, 50.0, 0.3 }, { 25.0, 50.0, 0.5 }, { 40.0, 45.0, 0.8 }, { 1.0, 200.0, 0.1 } })
        biserial.append(QJsonArray { a, n, r, BiserialR(a, n, r) });
    QJsonObject data;
    data["stats"] = scenarios;
    data["inverseNormal"] = inverse;
    data["biserial"] = biserial;
    EXPECT_EQ(classifytest::runCheck(data), QStringLiteral("OK"));
}

TEST(FeatureStatistics, EdgeCases)
{
    const QString nb(kNbsp);
    // A feature in every case: every absence term has an expected count of 0 and is left out; the
    // presence terms are 0 too, so the chi-square is 0 with probability 1; phi and the biserial are 0.
    {
        const FeatureStat st = FindStat(input({ 10, 20 }, { 10, 20 }, 30, 55), StatBase::Occurrence, kLabels);
        EXPECT_DOUBLE_EQ(st.globalChi2, 0);
        EXPECT_DOUBLE_EQ(st.globalP, 1);
        EXPECT_EQ(st.classText, nb + "Dem" + nb + nb + "&" + nb + "Rep" + nb);
        EXPECT_DOUBLE_EQ(st.biserial, st.phi);
        EXPECT_EQ(st.rateText, "1000\t1000\t");
    }
    // A feature in no case: its best class holds a proportion of 0, whose biserial cannot be computed;
    // phi stands in for it, and the result says so.
    {
        const FeatureStat st = FindStat(input({ 0, 0 }, { 10, 20 }, 0, 0), StatBase::Occurrence, kLabels);
        EXPECT_DOUBLE_EQ(st.biserial, st.phi);
        EXPECT_TRUE(st.biserialIsPhi);
    }
    // Two classes with the same best rate, the third lower: both labels named, the first the best.
    {
        const FeatureStat st = FindStat(input({ 5, 1, 5 }, { 10, 10, 10 }, 11, 20), StatBase::Occurrence, kLabels);
        EXPECT_EQ(st.bestClass, 0);
        EXPECT_EQ(st.classText, nb + "Dem" + nb + nb + "&" + nb + "Whig" + nb);
        EXPECT_FALSE(st.biserialIsPhi);
    }
    // A later, strictly higher rate replaces the best and forgets the ties before it.
    {
        const FeatureStat st = FindStat(input({ 2, 2, 7 }, { 10, 10, 10 }, 11, 20), StatBase::Frequency, kLabels);
        EXPECT_EQ(st.bestClass, 2);
        EXPECT_EQ(st.classText, nb + "Whig" + nb);
        EXPECT_FALSE(st.biserialIsPhi);
    }
    // Frequency with every rate 0: the first class is the best, u = 0 and the biserial is 1.
    {
        const FeatureStat st = FindStat(input({ 0, 0 }, { 10, 10 }, 0, 4), StatBase::Frequency, kLabels);
        EXPECT_EQ(st.bestClass, 0);
        EXPECT_EQ(st.classText, nb + "Dem" + nb + "&" + nb + "Rep" + nb);
        EXPECT_DOUBLE_EQ(st.biserial, 1);
        EXPECT_FALSE(st.biserialIsPhi);
    }
    // Frequency with the whole frequency in the best class (u = T): the biserial is phi.
    {
        const FeatureStat st = FindStat(input({ 12, 0 }, { 10, 10 }, 5, 12), StatBase::Frequency, kLabels);
        EXPECT_DOUBLE_EQ(st.biserial, st.phi);
        EXPECT_TRUE(st.biserialIsPhi);
        EXPECT_NEAR(st.phi, std::sqrt(st.maxChi2 / 12), 1e-12);
    }
    // A class without words under "Pct of words": the expected count 0 ends the computation.
    EXPECT_THROW(
        FindStat(input({ 1, 2 }, { 10, 10 }, 3, 3, { 0, 500 }), StatBase::PctOfWords, kLabels), StatisticError);
    // The normal helpers: p = 0.5 takes the ordinate at 0.49; a proportion of 0 or 1 cannot be computed.
    EXPECT_NEAR(NormalOrdinate(0), std::exp(-std::pow(InverseNormal(0.49), 2) / 2) * 0.39894228040143267793, 1e-15);
    EXPECT_NEAR(BiserialR(5, 10, 0.4), std::sqrt(0.25) * 0.4 / NormalOrdinate(0), 1e-12);
    EXPECT_THROW(BiserialR(0, 10, 0.4), StatisticError);
    EXPECT_THROW(BiserialR(10, 10, 0.4), StatisticError);
    EXPECT_THROW(InverseNormal(0.7), StatisticError);
    EXPECT_DOUBLE_EQ(InverseNormal(0.5), 0);
}

TEST(FeatureStatistics, Weights)
{
    struct Case {
        FeatureWeighting weighting;
        double expected;
    };
    // N = 100 cases, C = 10 with the feature, global chi-square 123.456 (the largest), max chi-square 7.006
    // of a largest 14.01: the displayed values over the unrounded largest.
    for (const Case& c : { Case { FeatureWeighting::None, 1.0 }, Case { FeatureWeighting::Idf, 1.0 },
             Case { FeatureWeighting::ChiSquare, 123.46 / 123.456 }, Case { FeatureWeighting::MaxChi2, 7.01 / 14.01 } })
        EXPECT_NEAR(FeatureWeight(c.weighting, 100, 10, 123.456, 123.456, 7.006, 14.01), c.expected, 1e-12)
            << int(c.weighting);
}

// The class chart's bars from the bottom up: ascending on the values as written with 2 decimals, equal
// values in class order, rates of 900 and more above the smaller ones; or the classes' own order.
TEST(FeatureStatistics, ClassChartOrder)
{
    struct Case {
        std::vector<double> values;
        bool classOrder;
        std::vector<int> expected;
    };
    const Case cases[] = {
        { { 30.0, 10.0, 20.0 }, false, { 1, 2, 0 } },
        { { 30.0, 10.0, 20.0 }, true, { 0, 1, 2 } },
        { { 5.0, 5.0, 1.0, 5.0 }, false, { 2, 0, 1, 3 } },
        // Equal once written with 2 decimals: class order.
        { { 12.004, 12.001, 0.5 }, false, { 2, 0, 1 } },
        { { 12.006, 12.001 }, false, { 1, 0 } },
        // A rate per 1000 words of 1200 goes above 150, which the texts "1300.00" and "250.00" would not.
        { { 1200.0, 150.0, 0.0 }, false, { 2, 1, 0 } },
        { {}, false, {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassChartOrder(c.values, c.classOrder), c.expected)
            << c.values.size() << " values, class order " << c.classOrder;
}
