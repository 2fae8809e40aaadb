// Validation measures against sklearn (confusion_matrix, macro precision and recall with zero_division
// 0), the measures' edge cases, feature selection and the default feature-count steps.
#include "classification/FeatureSelection.h"
#include "classification/ValidationResults.h"

#include "ClassifyCheck.h"

#include <gtest/gtest.h>

#include <random>

using namespace vx;

namespace
{

ValidationTally tallyOf(const std::vector<QString>& actual, const std::vector<QString>& predicted)
{
    ValidationTally t;
    for (size_t i = 0; i < actual.size(); ++i)
        t.add(actual[i], predicted[i], true);
    return t;
}

} // namespace

TEST(ValidationMeasures, EqualScikitLearn)
{
    std::mt19937 gen(23);
    QJsonArray scenarios;
    for (int s = 0; s < 6; ++s) {
        const int K = 2 + s % 4;
        std::vector<QString> actual, predicted;
        for (int i = 0; i < 80; ++i) {
            const int a = std::uniform_int_distribution<int>(1, K)(gen);
            // Mostly right; one class never predicted in the last scenarios (a zero denominator).
            int p = std::uniform_int_distribution<int>(0, 2)(gen) ? a : std::uniform_int_distribution<int>(1, K)(gen);
            if (s >= 4 && p == K)
                p = 1;
            actual.push_back(QString::number(a));
            predicted.push_back(QString::number(p));
        }
        const ValidationTally t = tallyOf(actual, predicted);
        const ConfusionCounts c = BuildConfusionCounts(t);
        const ValidationMeasures m = ComputeValidationMeasures(t, c);
        QJsonArray matrix;
        for (int p = 0; p < c.n; ++p) {
            QJsonArray row;
            for (int a = 0; a < c.n; ++a)
                row.append(c.at(p, a));
            matrix.append(row);
        }
        QJsonObject sc;
        sc["actual"] = QJsonArray::fromStringList(QStringList(actual.begin(), actual.end()));
        sc["predicted"] = QJsonArray::fromStringList(QStringList(predicted.begin(), predicted.end()));
        sc["classes"] = QJsonArray::fromStringList(t.actualClasses);
        sc["matrix"] = matrix;
        sc["precision"] = m.averagePrecision;
        sc["recall"] = m.averageRecall;
        scenarios.append(sc);
    }
    QJsonObject data;
    data["measures"] = scenarios;
    EXPECT_EQ(classifytest::runCheck(data), QStringLiteral("OK"));
}

TEST(ValidationMeasures, EdgeCases)
{
    // Two classes: no ordinal line in the result box, though the details hold the ordinal accuracy.
    {
        const ValidationTally t = tallyOf({ "1", "1", "2", "2" }, { "1", "2", "2", "2" });
        const ValidationMeasures m = ComputeValidationMeasures(t, BuildConfusionCounts(t));
        for (const auto& line : ResultLines(t, m))
            EXPECT_NE(line.first, "Ordinal Accuracy =");
        // correct 3, ordinal error 1 over n - 1 = 1: 3 / 4.
        EXPECT_EQ(DetailsColumns(m.details, 0), QStringList({ "0.7500", "0.7500", "0.8333", "0.7500", "0.7895" }));
        // Class 1: one against the rest (4 + 2 - 1 - 2) / 4; precision 1; recall 0.5.
        EXPECT_EQ(DetailsColumns(m.details, 1), QStringList({ "0.7500", "1.0000", "0.5000", "", "" }));
    }
    // An empty prediction and one outside the actual classes count as wrong but stay out of the matrix,
    // and the one-against-rest accuracy divides by the cases the matrix counts.
    {
        const ValidationTally t = tallyOf({ "1", "2", "2", "3", "3" }, { "1", "", "2", "9", "3" });
        EXPECT_EQ(t.incorrect, 2);
        EXPECT_EQ(t.ordinalError, 1 + 6);
        const ConfusionCounts c = BuildConfusionCounts(t);
        EXPECT_EQ(c.at(c.n, c.n), 3);
        const ValidationMeasures m = ComputeValidationMeasures(t, c);
        EXPECT_TRUE(m.confusionList.empty());
        EXPECT_DOUBLE_EQ(m.classes[0].oneAgainstRest, 1.0);
        ASSERT_TRUE(m.ordinalAccuracy);
        EXPECT_DOUBLE_EQ(*m.ordinalAccuracy, 3.0 / (7.0 / 2 + 3));
    }
    // All correct: ordinal accuracy 1, no confusion, precision and recall 1.
    {
        const ValidationTally t = tallyOf({ "1", "2", "3" }, { "1", "2", "3" });
        const ValidationMeasures m = ComputeValidationMeasures(t, BuildConfusionCounts(t));
        EXPECT_DOUBLE_EQ(*m.ordinalAccuracy, 1.0);
        EXPECT_TRUE(m.confusionList.empty());
        EXPECT_DOUBLE_EQ(m.averagePrecision, 1.0);
        EXPECT_DOUBLE_EQ(m.f1, 1.0);
    }
    // Classes that are not integer codes: the validation completes without an ordinal measure.
    {
        const ValidationTally t = tallyOf({ "Dem", "Rep", "Whig" }, { "Rep", "Rep", "Whig" });
        EXPECT_FALSE(t.ordinalDefined);
        const ValidationMeasures m = ComputeValidationMeasures(t, BuildConfusionCounts(t));
        EXPECT_FALSE(m.ordinalAccuracy);
        EXPECT_EQ(DetailsColumns(m.details, 0)[1], QString());
        ASSERT_EQ(m.confusionList.size(), 1u);
        EXPECT_EQ(m.confusionList[0].actual, 0);
        EXPECT_EQ(m.confusionList[0].predicted, 1);
    }
}

TEST(FeatureSelection, TopBalancedAndDescriptions)
{
    // Rows: value, predict text, best class, rates.
    const auto row = [](double v, int best) {
        SelectionRow r;
        r.value = v;
        r.bestClass = best;
        r.predict = QString::number(best);
        r.rates = best == 0 ? std::vector<double> { 10, 1 } : std::vector<double> { 1, 10 };
        return r;
    };
    // Class 0 owns the five highest values; class 1 the lower ones. Values as numbers: 100 above 20.
    const std::vector<SelectionRow> rows { row(100, 0), row(20, 0), row(90, 0), row(80, 0), row(70, 0), row(9, 1),
        row(8, 1), row(3, 1) };
    FeatureSelectionCriteria c;
    c.count = 1;
    EXPECT_EQ(SelectFeatures(rows, c, 2), std::vector<char>({ 1, 0, 0, 0, 0, 0, 0, 0 }));
    c.count = 3;
    EXPECT_EQ(SelectFeatures(rows, c, 2), std::vector<char>({ 1, 0, 1, 1, 0, 0, 0, 0 }));
    // N at least the feature count: all, under the criterion's description.
    c.count = 8;
    EXPECT_EQ(SelectFeatures(rows, c, 2), std::vector<char>(8, 1));
    EXPECT_EQ(SelectionDescription(c), "Chi²-O");
    // Optimization alternates between the two classes: 100, 9, 90, 8.
    c.optimization = true;
    c.count = 4;
    EXPECT_EQ(SelectFeatures(rows, c, 2), std::vector<char>({ 1, 0, 1, 0, 0, 1, 1, 0 }));
    // Class 1 runs out after its three features; class 0 goes on alone, from its own scan position.
    c.count = 7;
    EXPECT_EQ(SelectFeatures(rows, c, 2), std::vector<char>({ 1, 0, 1, 1, 1, 1, 1, 1 }));
    // Both classes out of features before N: the highest left make up exactly N in all.
    const std::vector<SelectionRow> few { row(5, 0), row(4, 1), row(3, 2), row(2, 2) };
    c.count = 3;
    std::vector<SelectionRow> noOwner = few;
    noOwner[2].bestClass = 0;
    noOwner[3].bestClass = 0;
    EXPECT_EQ(SelectFeatures(few, c, 2), std::vector<char>({ 1, 1, 1, 0 }));
    const std::vector<char> chosen = SelectFeatures(noOwner, c, 2);
    EXPECT_EQ(std::count(chosen.begin(), chosen.end(), char(1)), 3);

    c.statistic = SelectionStatistic::Biserial;
    c.base = StatBase::PctOfWords;
    EXPECT_EQ(SelectionDescription(c), "Biserial-W opt");
    c.type = SelectionType::None;
    EXPECT_EQ(SelectionDescription(c), "None");
    EXPECT_EQ(SelectFeatures(rows, c, 2), std::vector<char>(8, 0));
}

TEST(FeatureSelection, FeatureCountSteps)
{
    const std::vector<std::pair<int, QString>> cases {
        { 15, "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 " },
        { 100, "10 20 30 40 50 60 70 80 90 100" },
        { 20, "10 20" },
        { 150, "100 150" },
        { 2500, "1000 2000 2500" },
        { 30000,
            [] {
                QString s;
                for (int i = 2000; i < 30000; i += 2000)
                    s += QString::number(i) + ' ';
                return s + "30000";
            }() },
    };
    for (const auto& [n, expected] : cases)
        EXPECT_EQ(BuildFeatureCountSteps(n), expected) << n;
}
