// The naive Bayes and nearest-neighbour classifiers against scikit-learn (MultinomialNB with alpha 1/n,
// NearestNeighbors with the cosine), their hold-out classification against refits, and the edge cases.
// classScore() stays for these tests alone: the scores are compared whole, the window shows them rounded.
#include "classification/NaiveBayes.h"
#include "classification/NearestNeighbours.h"

#include "ClassifyCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace vx;
using classifytest::toJson;

namespace
{

struct Data {
    std::vector<std::vector<double>> x;
    std::vector<QString> y;
};

// Documents of three classes whose counts lean towards a few features of their class.
Data makeData(int docs, int features, unsigned seed, bool integers = true)
{
    std::mt19937 gen(seed);
    Data d;
    for (int i = 0; i < docs; ++i) {
        const int c = i % 3;
        std::vector<double> row(size_t(features), 0.0);
        for (int s = 0; s < features; ++s) {
            const double lean = (s % 3 == c) ? 2.5 : 0.8;
            std::poisson_distribution<int> pois(lean);
            std::uniform_real_distribution<double> extra(0.1, 1.0);
            const int k = pois(gen);
            row[size_t(s)] = integers ? double(k) : (k > 0 ? k * extra(gen) : 0.0);
        }
        d.x.push_back(row);
        d.y.push_back(QString::number(c + 1));
    }
    return d;
}

QJsonArray strings(const std::vector<QString>& v)
{
    QJsonArray a;
    for (const QString& s : v)
        a.append(s);
    return a;
}

std::vector<double> probabilities(const NaiveBayes& nb)
{
    std::vector<double> p;
    for (int i = 0; i < nb.classCount(); ++i)
        p.push_back(double(nb.classProbability(i)));
    return p;
}

QJsonObject bayesScenario(const Data& d, bool uniform, const std::vector<int>& inactive, bool withFolds)
{
    const int features = int(d.x[0].size());
    QJsonObject sc;
    QJsonArray active;
    for (int s = 0; s < features; ++s)
        active.append(std::find(inactive.begin(), inactive.end(), s) == inactive.end());
    // Folds 1..5 in turn, so that every class keeps examples outside every fold.
    std::vector<int> folds;
    for (size_t i = 0; i < d.x.size(); ++i)
        folds.push_back(int(i / 3) % 5 + 1);

    NaiveBayes nb(features);
    nb.setUniformPrior(uniform);
    nb.setFoldRowCount(withFolds ? 5 : 0);
    for (size_t i = 0; i < d.x.size(); ++i)
        nb.Learn(d.y[i], d.x[i], withFolds ? folds[i] : 0);
    for (int s : inactive)
        nb.SetFeatureActive(s, false);
    QJsonArray predict, proba, looPredict, looProba, foldPredict, foldProba;
    for (size_t i = 0; i < d.x.size(); ++i) {
        predict.append(nb.Classify(d.x[i]));
        proba.append(toJson(probabilities(nb)));
        looPredict.append(nb.ClassifyHoldOut(d.y[i], d.x[i], 0));
        looProba.append(toJson(probabilities(nb)));
        if (withFolds) {
            foldPredict.append(nb.ClassifyHoldOut(d.y[i], d.x[i], folds[i]));
            foldProba.append(toJson(probabilities(nb)));
        }
    }
    std::vector<QString> classes;
    for (int i = 0; i < nb.classCount(); ++i)
        classes.push_back(nb.classValue(i));
    sc["X"] = toJson(d.x);
    sc["y"] = strings(d.y);
    sc["active"] = active;
    sc["uniform"] = uniform;
    sc["classes"] = strings(classes);
    sc["predict"] = predict;
    sc["proba"] = proba;
    sc["loo_predict"] = looPredict;
    sc["loo_proba"] = looProba;
    if (withFolds) {
        QJsonArray f;
        for (int v : folds)
            f.append(v);
        sc["folds"] = f;
        sc["fold_predict"] = foldPredict;
        sc["fold_proba"] = foldProba;
    }
    return sc;
}

} // namespace

// Predictions and probabilities of the whole model, leave one out and every fold, with the uniform and
// the learned prior, with all features and with a selection: each equals a refit of MultinomialNB.
TEST(NaiveBayes, EqualsScikitLearnWholeLeaveOneOutAndFolds)
{
    const Data ints = makeData(45, 12, 7);
    const Data reals = makeData(30, 9, 11, false);
    QJsonArray scenarios;
    scenarios.append(bayesScenario(ints, true, {}, true));
    scenarios.append(bayesScenario(ints, false, {}, true));
    scenarios.append(bayesScenario(ints, true, { 1, 4, 5, 10 }, true));
    scenarios.append(bayesScenario(ints, false, { 0, 2, 7 }, true));
    scenarios.append(bayesScenario(reals, true, {}, false));
    scenarios.append(bayesScenario(reals, false, { 3 }, true));
    // A class of one case: left out, the refit has no such class.
    Data lone = makeData(24, 8, 5);
    lone.y[7] = QStringLiteral("4");
    scenarios.append(bayesScenario(lone, false, {}, false));
    scenarios.append(bayesScenario(lone, true, { 2 }, false));
    QJsonObject data;
    data["nb"] = scenarios;
    EXPECT_EQ(classifytest::runCheck(data), QStringLiteral("OK"));
}

// A fold validation after the features changed: the fold log-probabilities are made again from the
// counts, over the fold's total of the features that now take part.
TEST(NaiveBayes, FoldHoldOutFollowsFeatureChanges)
{
    const Data d = makeData(30, 6, 3);
    std::vector<int> folds;
    for (size_t i = 0; i < d.x.size(); ++i)
        folds.push_back(int(i / 3) % 5 + 1);
    NaiveBayes once(6);
    once.setUniformPrior(true);
    once.setFoldRowCount(5);
    for (size_t i = 0; i < d.x.size(); ++i)
        once.Learn(d.y[i], d.x[i], folds[i]);
    for (size_t i = 0; i < d.x.size(); ++i)
        once.ClassifyHoldOut(d.y[i], d.x[i], folds[i]);
    once.SetFeatureActive(2, false);

    // The same fold left out by learning only the other folds, feature 2 switched off.
    for (int f = 1; f <= 5; ++f) {
        NaiveBayes refit(6);
        refit.setUniformPrior(true);
        for (size_t i = 0; i < d.x.size(); ++i)
            if (folds[i] != f)
                refit.Learn(d.y[i], d.x[i], 0);
        refit.SetFeatureActive(2, false);
        for (size_t i = 0; i < d.x.size(); ++i) {
            if (folds[i] != f)
                continue;
            EXPECT_EQ(once.ClassifyHoldOut(d.y[i], d.x[i], f), refit.Classify(d.x[i])) << i;
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(double(once.classScore(c) - once.classScore(0)),
                    double(refit.classScore(c) - refit.classScore(0)), 1e-9);
        }
    }
}

TEST(NaiveBayes, EdgeCases)
{
    // Only zero vectors: the counts stay 0, the classification follows the prior.
    {
        NaiveBayes nb(3);
        nb.Learn("b", { 0, 0, 0 });
        nb.Learn("b", { 0, 0, 0 });
        nb.Learn("a", { 0, 0, 0 });
        EXPECT_EQ(nb.Classify({ 1, 2, 0 }), "b");
        EXPECT_NEAR(double(nb.classProbability(1)), 2.0 / 3, 1e-12);
        EXPECT_EQ(nb.SaveToStrings(), QStringList({ "[Naive bayes]", "a\t1\t", "\t0\t0\t0", "b\t2\t", "\t0\t0\t0" }));
    }
    // The uniform prior with equal scores: the class first in sorted order.
    {
        NaiveBayes nb(2);
        nb.setUniformPrior(true);
        nb.Learn("z", { 1, 1 });
        nb.Learn("m", { 1, 1 });
        EXPECT_EQ(nb.Classify({ 3, 3 }), "m");
    }
    // A very long document under every class's floor: no class, no probabilities.
    {
        NaiveBayes nb(2);
        nb.Learn("a", { 1000, 1 });
        nb.Learn("b", { 1, 1000 });
        EXPECT_EQ(nb.Classify({ 1e6, 1e6 }), QString());
    }
    // Every feature switched off: the scores are the log priors.
    {
        NaiveBayes nb(2);
        nb.Learn("a", { 5, 0 });
        nb.Learn("b", { 0, 5 });
        nb.Learn("b", { 0, 4 });
        nb.SetFeatureActive(0, false);
        nb.SetFeatureActive(1, false);
        EXPECT_EQ(nb.Classify({ 10, 0 }), "b");
        EXPECT_NEAR(nb.classScore(0), std::log10(1.0 / 3), 1e-12);
        EXPECT_EQ(nb.SaveToStrings(), QStringList({ "[Naive bayes]", "a\t1\t", "", "b\t2\t", "" }));
    }
    // One class: probability 1, odds 10000.
    {
        NaiveBayes nb(2);
        nb.Learn("only", { 1, 2 });
        EXPECT_EQ(nb.Classify({ 1, 0 }), "only");
        EXPECT_DOUBLE_EQ(double(nb.classProbability(0)), 1.0);
        EXPECT_DOUBLE_EQ(nb.odds(), 10000.0);
    }
    // Leave one out of a class's single example: the model learnt from the others has no example of
    // the class, so it is not chosen (scored on its smoothing term alone it won) and its probability is 0;
    // a model whose only class has a single example has no class left to choose.
    {
        NaiveBayes nb(2);
        nb.Learn("a", { 3, 1 });
        nb.Learn("b", { 0, 2 });
        nb.Learn("b", { 1, 3 });
        EXPECT_EQ(nb.ClassifyHoldOut("a", { 3, 1 }, 0), "b");
        EXPECT_EQ(double(nb.classProbability(0)), 0.0);
        EXPECT_DOUBLE_EQ(double(nb.classProbability(1)), 1.0);
        EXPECT_EQ(nb.ClassifyHoldOut("b", { 0, 2 }, 0), "b");
        NaiveBayes single(2);
        single.Learn("only", { 1, 2 });
        EXPECT_TRUE(single.ClassifyHoldOut("only", { 1, 2 }, 0).isEmpty());
        EXPECT_EQ(single.Classify({ 1, 2 }), "only");
    }
    // The model text keeps 15 significant digits and leaves inactive features out.
    {
        NaiveBayes nb(3);
        nb.Learn("1", { 0.1, 2.5, 1.0 / 3 });
        nb.SetFeatureActive(1, false);
        EXPECT_EQ(nb.SaveToStrings(), QStringList({ "[Naive bayes]", "1\t1\t", "\t0.1\t0.333333333333333" }));
    }
}

// Candidates of every leave-one-out query equal the cosine neighbours of NearestNeighbors (brute force)
// with a positive similarity, the tested case never among them.
TEST(NearestNeighbours, CandidatesEqualScikitLearn)
{
    QJsonArray scenarios;
    for (const auto& [docs, features, k, seed] : { std::tuple { 40, 10, 5, 5u }, std::tuple { 60, 30, 30, 9u } }) {
        const Data d = makeData(docs, features, seed, false);
        NearestNeighbours knn(features);
        knn.setK(k);
        for (size_t i = 0; i < d.x.size(); ++i)
            knn.Learn(QString::number(i + 1), int(i + 1), d.x[i], d.y[i]);
        QJsonArray candidates, cosines;
        for (size_t i = 0; i < d.x.size(); ++i) {
            knn.ClassifyHoldOut(d.x[i], int(i) + 1);
            QJsonArray c, s;
            for (const auto& cand : knn.candidates()) {
                EXPECT_NE(cand.example, int(i)) << "a case voted for itself";
                c.append(cand.example);
                s.append(cand.cosine);
            }
            candidates.append(c);
            cosines.append(s);
        }
        QJsonObject sc;
        sc["X"] = toJson(d.x);
        sc["k"] = k;
        sc["candidates"] = candidates;
        sc["cosines"] = cosines;
        scenarios.append(sc);
    }
    QJsonObject data;
    data["knn"] = scenarios;
    EXPECT_EQ(classifytest::runCheck(data), QStringLiteral("OK"));
}

// Votes, ties and the ordinal rule, on examples along two features whose cosines with the query are
// known: example e at angle e * 0.1 from the query (1, 0).
TEST(NearestNeighbours, VotesTiesAndOrdinalRule)
{
    struct Case {
        const char* name;
        std::vector<const char*> classes; // class of examples 1, 2, ... (cosine falls with the position)
        int k;
        bool ordinal;
        int tested; // ClassifyHoldOut position; -1 for Classify
        const char* expected;
    };
    const std::vector<Case> cases = {
        { "majority", { "1", "2", "2" }, 3, false, -1, "2" },
        { "k above the candidates: only they vote", { "1", "2", "2" }, 10, false, -1, "2" },
        { "equal votes: the greater summed similarity", { "2", "2", "1", "1" }, 4, false, -1, "2" },
        { "one vote each, the nearer wins", { "3", "1" }, 2, false, -1, "3" },
        { "held out: the tested example does not vote", { "1", "2", "2", "1" }, 2, false, 2, "1" },
        { "Classify ignores the ordinal mode", { "1", "3", "3", "2" }, 3, true, -1, "3" },
        { "ordinal held out: mean 7/3 nearest 2", { "1", "3", "3", "2" }, 3, true, 0, "2" },
        { "ordinal divides by k: (1+3)/4 = 1", { "1", "3" }, 4, true, 0, "1" },
        { "text classes keep the vote", { "b", "c", "c" }, 3, true, 0, "c" },
    };
    for (const Case& c : cases) {
        NearestNeighbours knn(2);
        knn.setK(c.k);
        knn.setOrdinalMode(c.ordinal);
        for (size_t e = 0; e < c.classes.size(); ++e) {
            const double angle = 0.1 * double(e + 1);
            knn.Learn(QString::number(e + 1), int(e + 1), { std::cos(angle), std::sin(angle) }, c.classes[e]);
        }
        const std::vector<double> query { 1, 0 };
        const QString got = c.tested < 0 ? knn.Classify(query) : knn.ClassifyHoldOut(query, c.tested);
        EXPECT_EQ(got, QString::fromLatin1(c.expected)) << c.name;
    }
}

TEST(NearestNeighbours, QueriesWithoutSharedFeaturesAndModelText)
{
    NearestNeighbours knn(3);
    knn.setK(3);
    knn.Learn("10", 10, { 1, 0, 0 }, "2", "first");
    knn.Learn("11", 11, { 0, 2, 0 }, "5");
    // No positive active value shared: no candidate.
    EXPECT_EQ(knn.Classify({ 0, 0, 1 }), QString());
    // Held out with integer classes: the class nearest 0.
    EXPECT_EQ(knn.ClassifyHoldOut({ 0, 0, 1 }, 0), "2");
    // A switched-off feature keeps its postings but takes no part, and takes no number in the model text.
    knn.SetFeatureActive(0, false);
    EXPECT_EQ(knn.Classify({ 1, 0, 0 }), QString());
    EXPECT_EQ(knn.SaveToStrings(),
        QStringList({ "[KNN INDEX]", "10\t2\t1\tfirst", "11\t5\t2\t", "[INVERTED INDEX]", "0", "\t1\t2" }));
}
