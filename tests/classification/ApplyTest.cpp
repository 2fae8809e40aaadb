// New texts: the engine's item lines read into frequencies, a text's vector transformed as a case record
// with the same counts is, the neighbour rules of a prediction, and the texts and names of storing results
// as variables.
#include "classification/Apply.h"
#include "classification/Learning.h"
#include "classification/NaiveBayes.h"
#include "classification/NearestNeighbours.h"
#include "classification/StoreResults.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vx;

TEST(TextItems, EngineLinesBecomeFrequencies)
{
    const struct {
        const char* lines;
        QHash<QString, double> expected;
        double total;
    } rows[] = {
        { "", {}, 0 },
        { "APPLE=3\r\nPOS=2", { { "APPLE", 3 }, { "POS", 2 } }, 5 },
        { "APPLE=3\nPOS=0.5\r\r\n", { { "APPLE", 3 }, { "POS", 0.5 } }, 3.5 },
        { "A=B=2", { { "A=B", 2 } }, 2 }, // the frequency follows the last "="
        { "WORD=x\r\nBARE", { { "WORD", 0 }, { "BARE", 0 } }, 0 }, // not a number: 0
        { "ONE=1\r\nONE=2", { { "ONE", 3 } }, 3 },
    };
    for (const auto& r : rows) {
        const TextItems t = ParseTextItems(QString::fromUtf8(r.lines), 7);
        EXPECT_EQ(t.frequency, r.expected) << r.lines;
        EXPECT_DOUBLE_EQ(t.frequencyTotal, r.total) << r.lines;
        EXPECT_DOUBLE_EQ(t.tokenCount, 7) << r.lines;
    }
}

// A text goes through the steps of a case record whose engine total is the text's token count and whose
// keyword count is its items' total: percentages times 10 before the logarithm, for every way of learning
// and weighting.
TEST(TextItems, VectorIsTransformedAsACaseRecordIs)
{
    const QStringList features { "ALPHA", "BETA", "GAMMA" };
    const std::vector<double> weights { 0.5, 2.0, 3.0 };
    const TextItems items = ParseTextItems("ALPHA=3\r\nGAMMA=1\r\nOTHER=4", 40);
    for (int u = 0; u <= 3; ++u)
        for (int w = 0; w <= 3; ++w) {
            std::vector<double> record { 3, 0, 1 };
            TransformVector(record, LearnUsing(u), FeatureWeighting(w), weights, 40, 8);
            const std::vector<double> text
                = TextFeatureVector(items, features, LearnUsing(u), FeatureWeighting(w), weights);
            ASSERT_EQ(text.size(), 3u);
            for (size_t s = 0; s < 3; ++s)
                EXPECT_DOUBLE_EQ(text[s], record[s]) << "using " << u << " weighting " << w << " feature " << s;
        }
    // A document's positive values alone take the same steps; a weight of 0 or below drops a value.
    const std::vector<double> signedWeights { 0.5, 2.0, 0.0, -1.0 };
    for (int u = 0; u <= 3; ++u)
        for (int w = 0; w <= 3; ++w) {
            std::vector<double> dense { 3, 0, 1, 2 };
            TransformVector(dense, LearnUsing(u), FeatureWeighting(w), signedWeights, 40, 8);
            SparseValues sparse { { 0, 3 }, { 2, 1 }, { 3, 2 } };
            TransformValues(sparse, LearnUsing(u), FeatureWeighting(w), signedWeights, 40, 8);
            SparseValues expected;
            for (size_t s = 0; s < dense.size(); ++s)
                if (dense[s] > 0)
                    expected.emplace_back(int(s), dense[s]);
            EXPECT_EQ(sparse, expected) << "using " << u << " weighting " << w;
        }
    // The share of words: 3 of 40 words is 0.75 (times 10), then log10(1.75).
    const std::vector<double> pct
        = TextFeatureVector(items, features, LearnUsing::PctOfWords, FeatureWeighting::None, weights);
    EXPECT_NEAR(pct[0], std::log10(1.75), 1e-12);
    EXPECT_EQ(pct[1], 0.0);
}

// Nearest neighbours decide a test database's record by the plain vote (the majority, nothing when no
// example shares a feature) and a text of the apply page by the validation's rule (the ordinal rule in
// ordinal mode and when nothing is shared). Three neighbours of the first query vote 1, 1, 3: the
// majority is 1, the vote-weighted mean 1.67 is nearest class 2.
TEST(ClassifyVector, NeighbourRules)
{
    NaiveBayes bayes;
    NearestNeighbours knn(4);
    knn.setK(3);
    knn.Learn("e1", 1, { 1, 0, 0, 0 }, "1");
    knn.Learn("e2", 2, { 1, 1, 0, 0 }, "1");
    knn.Learn("e3", 3, { 1, 0, 1, 0 }, "3");
    knn.Learn("e4", 4, { 0, 0, 0, 1 }, "2");
    const struct {
        std::vector<double> x;
        bool ordinal;
        NeighbourRule rule;
        const char* expected;
    } rows[] = {
        { { 1, 0, 0, 0 }, true, NeighbourRule::PlainVote, "1" },
        { { 1, 0, 0, 0 }, true, NeighbourRule::WithOrdinalRule, "2" },
        { { 1, 0, 0, 0 }, false, NeighbourRule::PlainVote, "1" },
        { { 1, 0, 0, 0 }, false, NeighbourRule::WithOrdinalRule, "1" },
        { { 0, 0, 0, 0 }, false, NeighbourRule::PlainVote, "" },
        { { 0, 0, 0, 0 }, true, NeighbourRule::PlainVote, "" },
        { { 0, 0, 0, 0 }, false, NeighbourRule::WithOrdinalRule, "1" },
    };
    for (const auto& r : rows) {
        knn.setOrdinalMode(r.ordinal);
        const Prediction p = ClassifyVector(ClassifierMethod::NearestNeighbours, bayes, knn, r.x, r.rule);
        EXPECT_EQ(p.classValue, QString::fromLatin1(r.expected))
            << "ordinal " << r.ordinal << " rule " << int(r.rule) << " first value " << r.x[0];
        EXPECT_EQ(p.classes, QStringList({ "1", "2", "3" }));
        const bool shares = r.x[0] > 0;
        EXPECT_EQ(p.scores, shares ? std::vector<double>({ 2, 0, 1 }) : std::vector<double>({ 0, 0, 0 }));
    }
}

TEST(StoreResults, QuestionNamesAndSideFileLines)
{
    const struct {
        int fresh, existing;
        const char* question;
    } questions[] = {
        { 1, 0, "Do you want to create 1 new variable?" },
        { 4, 0, "Do you want to create 4 new variables?" },
        { 0, 2, "Do you want to overwrite 2 existing variables?" },
        { 2, 1, "Do you want to create 2 new variables and overwrite 1 existing variable?" },
    };
    for (const auto& q : questions)
        EXPECT_EQ(StoreQuestion(q.fresh, q.existing), QString::fromUtf8(q.question));

    const QList<StoredVariable> vars = PlanStoredVariables("PRED", "SC", "PARTY", { "Dem", "Rep" });
    ASSERT_EQ(vars.size(), 3);
    EXPECT_EQ(DefinitionLine(vars[0]), "PRED\tI\t4\tPrediction of PARTY\r\n");
    EXPECT_EQ(DefinitionLine(vars[2]), "SC2\tB\t8\tScore for Rep\r\n");
    EXPECT_EQ(vars[1].scoreIndex, 0);
    EXPECT_EQ(PlanStoredVariables(QString(), "SC", "PARTY", { "Dem" }).size(), 1);
    EXPECT_EQ(PlanStoredVariables("PRED", QString(), "PARTY", { "Dem" }).size(), 1);
    // The prediction is whole; a score keeps the 4 decimals the result grid shows.
    EXPECT_EQ(vars[0].decimals(), 0);
    EXPECT_EQ(vars[2].decimals(), 4);
    EXPECT_EQ(StructureLine("PRED", "Prediction of PARTY", vars[0].decimals()),
        "PRED\t1\t0\t2\t0\t\t1\t\t1\t\t-1\t0\t0\tPrediction of PARTY\t\t\t\t");
    EXPECT_EQ(StructureLine("SC2", "Score for Rep", vars[2].decimals()),
        "SC2\t1\t0\t2\t4\t\t1\t\t1\t\t-1\t0\t0\tScore for Rep\t\t\t\t");

    EXPECT_EQ(CleanTypedName("pred-1 é_x", 10), "PRED1_X");
    EXPECT_EQ(CleanTypedName("abcdefghijk", 7), "ABCDEFG");
}
