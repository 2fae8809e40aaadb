// The classification window driven through its widgets: RUN on planted data prepares the feature grid,
// the class-by-feature matrix and the case records; a 10-fold validation equals scikit-learn refits on
// the same folds; selection, history, options and the variable list; and RUN, validation and the
// confusion page over the real analysis run of the sample project.
// foldRowCount() and splitTable() stay for these tests alone: they show which model and which test table a validation
// used.
#include "classification/ui/ClassificationWindow.h"
#include "classification/ui/ApplyDialogs.h"
#include "classification/ui/ClassificationApply.h"
#include "classification/ui/ClassificationPublish.h"
#include "classification/ui/SelectFeaturesDialog.h"
#include "common/ui/ProgramReporter.h"

#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/environment/ServiceSlot.h"
#include "common/files/FileUtils.h"
#include "common/settings/IniFile.h"
#include "common/ui/Chart.h"
#include "common/ui/ProgramWindows.h"
#include "common/ui/StringGrid.h"
#include "common/userio/ScriptedDialogs.h"
#include "common/userio/UserDialogs.h"
#include "crosstab/table/CrosstabTable.h"
#include "crosstab/ui/CrosstabLink.h"
#include "data/exchange/ProjectExport.h"
#include "data/labels/ValueLabels.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectFiles.h"
#include "data/project/ProjectPackage.h"
#include "data/project/ProjectWindowHooks.h"
#include "data/project/StataRecordSource.h"
#include "data/table/VfpTable.h"
#include "data/table/VfpTableFiles.h"
#include "data/transform/Formula.h"
#include "data/ui/window/DocumentEditor.h"
#include "data/variables/VariableInfo.h"
#include "engine/ZV_Common_Interface.h"
#include "engine/model/PublishedModel.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/preprocess/PreprocessingRoutine.h"
#include "engine/run/AnalysisRun.h"
#include "engine/run/RunWindow.h"
#include "engine/wordlists/WordLists.h"
#include "mainwindow/EngineServices.h"
#include "mainwindow/MainState.h"
#include "mainwindow/Services.h"
#include "mainwindow/ui/ProgramSettings.h"

#include "ClassifyCheck.h"
#include "ProgramFixture.h"
#include "ProgramProject.h"
#include "RecordingReporter.h"
#include "TestSupport.h"
#include "engine/run/ProgramSession.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileSystemModel>
#include <QHash>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace vx;

namespace
{

// 60 cases of three parties over 12 words; each party uses its own four words more often.
// Answers the dialog that stores the results: the prediction in PRED, the scores as SC1, SC2...
int storePredictionAndScores(QDialog& d)
{
    auto* s = qobject_cast<SaveClassDialog*>(&d);
    if (!s)
        return int(QDialog::Rejected);
    s->VarName->setText("PRED");
    s->SaveScores->setChecked(true);
    s->VarPrefix->setText("SC");
    s->OKBtnClick();
    return s->result();
}

struct Planted {
    std::vector<std::vector<double>> counts;
    std::vector<int> classes; // 0-based
    ClassificationRun run;
};

Planted plant()
{
    Planted p;
    std::mt19937 gen(31);
    const int features = 12;
    ClassificationRun& r = p.run;
    for (int f = 0; f < features; ++f)
        r.features << QStringLiteral("word%1").arg(f + 1, 2, 10, QLatin1Char('0'));
    r.featureTotals.assign(features, 0.0);
    r.featureCases.assign(features, 0.0);
    r.classValues = QStringList { "1", "2", "3" };
    r.classLabels = QStringList { "Dem", "Rep", "Whig" };
    r.classCases.assign(3, 0.0);
    r.classWords.assign(3, 0.0);
    for (int i = 0; i < 60; ++i) {
        const int c = (i * 7) % 3;
        std::vector<double> row(features, 0.0);
        double words = 10;
        for (int f = 0; f < features; ++f) {
            std::poisson_distribution<int> pois(f / 4 == c ? 1.6 : 0.5);
            row[size_t(f)] = pois(gen);
            words += row[size_t(f)];
            r.featureTotals[size_t(f)] += row[size_t(f)];
            r.featureCases[size_t(f)] += row[size_t(f)] > 0 ? 1 : 0;
        }
        p.counts.push_back(row);
        p.classes.push_back(c);
        r.caseNumbers.push_back(i + 1);
        r.caseWords.push_back(words);
        r.caseClass.push_back(c);
        r.classCases[size_t(c)] += 1;
        r.classWords[size_t(c)] += words;
        r.totalWords += words;
    }
    r.processedCases = 60;
    return p;
}

class ClassificationWindowTest : public ::testing::Test
{
    vx::ScopedService<vx::ProgramWindows> neutralWindows { vx::setProgramWindows };

protected:
    // The test's own program objects, as main makes them.
    vx::ProgramSession session;
    vx::MainState mainState;
    // The window's analysis run: the project here is never stale, and the neutral run finds nothing.
    vx::NeutralAnalysisRunner runner { session.results() };

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        session.program() = ProgramState {};
        session.project() = ProjectState {};
        session.project().IndependentVariables = QStringList { "PARTY", "YEAR" };
        scoped = std::make_unique<ScopedUserDialogs>(dialogs);
        planted = plant();
        window = std::make_unique<ClassificationWindow>(session, mainState, runner);
        window->resize(1200, 800);
        window->readRun = [this](const QString& variable) {
            EXPECT_EQ(variable, "PARTY");
            return planted.run;
        };
        window->frequencySource = [this](const QStringList&) {
            return [this](int caseNumber) {
                std::vector<double> row = planted.counts[size_t(caseNumber - 1)];
                row.push_back(planted.run.caseWords[size_t(caseNumber - 1)]);
                return row;
            };
        };
        window->caseText = [](int) { return QString(); };
        window->documentText = [](int caseNumber) { return QStringLiteral("speech %1").arg(caseNumber); };
        window->execDialog = [this](QDialog& d) { return answer ? answer(d) : int(QDialog::Rejected); };
        session.formulaRandom().clock = [] { return 20261214u; };
    }
    void TearDown() override
    {
        window.reset();
        session.formulaRandom().clock = nullptr;
        scoped.reset();
        session.project() = ProjectState {};
        session.program() = ProgramState {};
    }

    void run()
    {
        window->ResetList();
        ASSERT_EQ(window->Criteria->currentText(), "PARTY");
        ASSERT_TRUE(window->RunBtn->isEnabled());
        window->RunBtn->click();
        ASSERT_TRUE(window->state().prepared) << dialogs.shownTexts().join(" / ").toStdString();
    }

    // The folds the program's generator draws from the fixed clock, one per case in case order.
    std::vector<int> expectedFolds(int folds) const
    {
        quint32 seed = 20261214u;
        std::vector<int> out;
        for (size_t i = 0; i < planted.counts.size(); ++i) {
            seed = seed * 134775813u + 1u;
            out.push_back(int((quint64(seed) * quint64(folds)) >> 32) + 1);
        }
        return out;
    }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<ScopedUserDialogs> scoped;
    Planted planted;
    std::unique_ptr<ClassificationWindow> window;
    std::function<int(QDialog&)> answer;
};

} // namespace

TEST_F(ClassificationWindowTest, RunPreparesTheFeatureGridMatrixAndRecords)
{
    run();
    EXPECT_EQ(window->Notebook->currentIndex(), 1);
    EXPECT_TRUE(window->Notebook->isTabEnabled(1));
    EXPECT_FALSE(window->Notebook->isTabEnabled(4));
    StringGrid& g = *window->FeatureGrid;
    ASSERT_EQ(g.rowCount(), 13);
    // Occurrence: each cell counts the cases of the class holding the word.
    const DoubleMatrix& m = window->state().matrix;
    for (int f = 0; f < 12; ++f)
        for (int c = 0; c < 3; ++c) {
            double cases = 0;
            for (size_t i = 0; i < planted.counts.size(); ++i)
                cases += planted.classes[i] == c && planted.counts[i][size_t(f)] > 0 ? 1 : 0;
            EXPECT_EQ(m.Get(f + 1, c + 1), cases) << f << " " << c;
        }
    // Sorted by the max chi-square, largest first; every word selected.
    for (int r = 2; r < g.rowCount(); ++r)
        EXPECT_GE(QLocale().toDouble(g.cell(4, r - 1)), QLocale().toDouble(g.cell(4, r)));
    EXPECT_EQ(window->SelectionLabel->text(), "Selection: 12 of 12 features");
    // The first row's chart: one bar per class, the percentage of its cases holding the word.
    EXPECT_EQ(window->ClassChart->pointCount(0), 3);
    ASSERT_EQ(window->state().records.size(), 60u);
    EXPECT_EQ(window->state().records[0].classValue, "1");
    EXPECT_EQ(window->state().records[1].classValue, "2");
    EXPECT_DOUBLE_EQ(window->state().records[0].engineTotal, -1.0);

    // The class filter shows the words pointing to Whig (words 9 to 12 are used more there).
    window->ClassList->setCurrentText("Whig");
    window->ClassListChange();
    int shown = 0;
    for (int r = 1; r < g.rowCount(); ++r)
        if (!g.isRowHidden(r - 1)) {
            ++shown;
            EXPECT_TRUE(g.cell(7, r).contains("Whig")) << g.cell(1, r).toStdString();
        }
    EXPECT_GE(shown, 3);

    // A second RUN starts from nothing.
    window->RunBtn->click();
    EXPECT_EQ(window->FeatureGrid->rowCount(), 13);
    EXPECT_EQ(window->state().records.size(), 60u);
}

// The 10-fold validation of naive Bayes on case occurrence: the confusion counts, the correct count and
// the averages equal those of MultinomialNB refitted without each fold (the folds drawn as the program's
// generator draws them from its seed).
TEST_F(ClassificationWindowTest, TenFoldValidationEqualsRefitsOnTheSameFolds)
{
    run();
    window->CrossvalidationMethod->setCurrentIndex(2);
    window->LearnBtn->click();
    const ValidationTally& t = window->state().tally;
    EXPECT_EQ(t.correct + t.incorrect, 60);
    const ConfusionCounts& c = window->state().confusion;
    ASSERT_EQ(c.n, 3);
    QJsonArray matrix;
    for (int p = 0; p < 3; ++p) {
        QJsonArray row;
        for (int a = 0; a < 3; ++a)
            row.append(c.at(p, a));
        matrix.append(row);
    }
    QJsonArray y, folds;
    for (int cls : planted.classes)
        y.append(QString::number(cls + 1));
    for (int f : expectedFolds(10))
        folds.append(f);
    QJsonObject sc;
    sc["X"] = classifytest::toJson(planted.counts);
    sc["y"] = y;
    sc["folds"] = folds;
    sc["matrix"] = matrix;
    sc["correct"] = t.correct;
    sc["precision"] = window->state().measures.averagePrecision;
    sc["recall"] = window->state().measures.averageRecall;
    QJsonObject data;
    data["validation"] = QJsonArray { sc };
    EXPECT_EQ(classifytest::runCheck(data), QStringLiteral("OK"));

    // The confusion page: labels, the total of all counted cases, the averages in the corner.
    StringGrid& m = *window->ConfusionMatrix;
    EXPECT_EQ(m.cell(0, 0), "Actual");
    EXPECT_EQ(m.cell(1, 1), "Dem");
    EXPECT_EQ(m.cell(0, 4), "Whig");
    EXPECT_EQ(m.cell(4, 5), "60");
    EXPECT_TRUE(m.cell(5, 5).startsWith(QLocale().toString(window->state().measures.averagePrecision, 'f', 4)));
    EXPECT_EQ(window->ClassResult->cell(0, 0), "Correct =");
    EXPECT_EQ(window->ClassResult->cell(1, 0), QString::number(t.correct));
    EXPECT_EQ(window->ErrorGrid->rowCount(), t.incorrect + 1);
    EXPECT_EQ(
        window->ResultCaption->text(), "Classification of PARTY using Naive Bayes (Statistics = Case occurrence)");
    // The history row.
    StringGrid& h = *window->HGrid;
    ASSERT_EQ(h.rowCount(), 2);
    EXPECT_EQ(h.cell(0, 1), "Naive Bayes");
    EXPECT_EQ(h.cell(1, 1), "Occur");
    EXPECT_EQ(h.cell(2, 1), "12");
    EXPECT_EQ(h.cell(3, 1), "All");
    EXPECT_EQ(h.cell(4, 1), "10 folds crossvalidation");
    EXPECT_EQ(h.cell(5, 1), QLocale().toString(double(t.correct) / 60, 'f', 4));
    EXPECT_TRUE(window->Notebook->isTabEnabled(4));
    // The review shows the text of the case of an error row.
    if (t.incorrect > 0) {
        window->ErrorGridSelectCell(1);
        EXPECT_EQ(window->Preview->toPlainText(), "speech " + window->ErrorGrid->cell(0, 1));
    }
}

TEST_F(ClassificationWindowTest, LeaveOneOutNearestNeighboursAndSelection)
{
    run();
    // "Select...": the single best word by max chi-square.
    answer = [](QDialog& d) {
        auto* s = qobject_cast<SelectFeaturesDialog*>(&d);
        EXPECT_NE(s, nullptr);
        s->SelectRadio->setChecked(true);
        s->NBFeatures->setValue(1);
        s->OnStat->setCurrentIndex(1);
        s->isCycle2->setChecked(false);
        return int(QDialog::Accepted);
    };
    window->SelectBtn->click();
    EXPECT_EQ(window->SelectionLabel->text(), "Selection: 1 of 12 features");
    StringGrid& g = *window->FeatureGrid;
    int chosen = -1;
    int other = -1;
    for (int r = 1; r < g.rowCount(); ++r)
        (g.cell(0, r) == "Y" ? chosen : other) = r;
    ASSERT_GT(chosen, 0);
    EXPECT_EQ(g.cell(4, chosen), g.cell(4, 1)) << "a word of the highest max chi-square (the grid's first row)";
    EXPECT_EQ(window->state().selectionDescription, "Max Chi²-O");
    // A hand-ticked second word marks the selection as edited.
    window->FeatureGridCheckBoxClick(other);
    EXPECT_EQ(window->SelectionLabel->text(), "Selection: 2 of 12 features");

    window->ClassificationMethodList->setCurrentIndex(1);
    window->NbKNN->setValue(5);
    window->CrossvalidationMethod->setCurrentIndex(0);
    window->LearnBtn->click();
    EXPECT_EQ(window->state().tally.correct + window->state().tally.incorrect, 60);
    EXPECT_EQ(window->knn().k(), 5);
    EXPECT_EQ(window->HGrid->cell(0, 1), "kNN-5");
    EXPECT_EQ(window->HGrid->cell(2, 1), "2");
    EXPECT_EQ(window->HGrid->cell(3, 1), "Max Chi²-O *");
    // A second validation appends its row; the selection alone changed: the model is reused.
    window->selectAllFeatures();
    EXPECT_FALSE(window->state().relearn);
    window->LearnBtn->click();
    EXPECT_EQ(window->HGrid->rowCount(), 3);
    EXPECT_EQ(window->HGrid->cell(3, 2), "All");
}

TEST_F(ClassificationWindowTest, RefilledVariableListKeepsThenFallsBackToTheCrosstabChoice)
{
    // previous choice (empty: none), the crosstab's "With:" text, the variables after the change,
    // the variable chosen afterwards.
    struct Case {
        QString previous;
        QString crossWith;
        QStringList variables;
        QString chosen;
    };
    const Case cases[] = {
        { "YEAR", "PARTY", { "PARTY", "YEAR" }, "YEAR" }, // the previous choice is still there
        { "YEAR", "SEX", { "PARTY", "SEX" }, "SEX" }, // gone: the crosstab's variable
        { "YEAR", "AGE", { "PARTY", "SEX" }, "PARTY" }, // the crosstab's is not a variable: the first
        { "YEAR", "", { "PARTY", "SEX" }, "PARTY" },
    };
    for (const Case& c : cases) {
        session.project().IndependentVariables = QStringList { c.previous };
        window->crossWithText = nullptr;
        window->ResetList();
        ASSERT_EQ(window->Criteria->currentText(), c.previous);
        session.project().IndependentVariables = c.variables;
        const QString crossWith = c.crossWith;
        window->crossWithText = [crossWith] { return crossWith; };
        window->ResetList();
        EXPECT_EQ(window->Criteria->currentText(), c.chosen) << c.crossWith.toStdString();
        EXPECT_TRUE(window->RunBtn->isEnabled());
    }
}

TEST_F(ClassificationWindowTest, VariableListOptionsAndWeights)
{
    window->ResetList();
    // The list: the independent variables, a separator of 39 dashes and " Select variables...".
    ASSERT_EQ(window->Criteria->count(), 4);
    EXPECT_EQ(window->Criteria->itemText(2), QString(39, QChar(0x2014)));
    window->Criteria->setCurrentIndex(2);
    window->CriteriaChange();
    EXPECT_FALSE(window->RunBtn->isEnabled());
    window->Criteria->setCurrentIndex(0);
    window->CriteriaChange();
    EXPECT_TRUE(window->RunBtn->isEnabled());
    EXPECT_FALSE(window->Notebook->isTabEnabled(1));

    // The options live in the project options file, section "Verbarix".
    const QString options = dir.filePath("project.wpj");
    ASSERT_TRUE(vxtest::writeFile(options, "[Verbarix]\r\n"));
    session.project().ProjectOptionsFile = options;
    run();
    window->BaseStat->setCurrentIndex(1);
    window->BaseStatChange();
    window->isIDF->setCurrentIndex(2);
    window->SaveOptions();
    const IniFile ini(options);
    EXPECT_EQ(ini.readInteger("Verbarix", "Classifier base", -1), 1);
    EXPECT_EQ(ini.readInteger("Verbarix", "Feature Weighting", -1), 2);
    ClassificationWindow second(session, mainState, runner);
    second.LoadOptions();
    EXPECT_EQ(second.BaseStat->currentIndex(), 1);
    EXPECT_EQ(second.isIDF->currentIndex(), 2);
    // Docked, the window takes the options at once: a validation chosen before the first RUN stays.
    QWidget host;
    ClassificationWindow third(session, mainState, runner);
    third.readRun = window->readRun;
    third.frequencySource = window->frequencySource;
    third.caseText = window->caseText;
    third.classificationPageOpened(&host);
    EXPECT_EQ(third.isIDF->currentIndex(), 2);
    third.CrossvalidationMethod->setCurrentIndex(3);
    third.RunBtn->click();
    ASSERT_TRUE(third.state().prepared);
    EXPECT_EQ(third.CrossvalidationMethod->currentIndex(), 3);
    third.Detach();

    // Chi-square weights: the displayed global chi-square over the largest one, the same array every
    // vector is weighted by.
    const auto& stats = window->state().stats;
    double largest = 0;
    for (const FeatureStat& s : stats)
        largest = std::max(largest, s.globalChi2);
    ASSERT_EQ(window->state().weights.size(), stats.size());
    for (size_t i = 0; i < stats.size(); ++i)
        EXPECT_NEAR(window->state().weights[i], RoundAsShown(stats[i].globalChi2, 2) / largest, 1e-12);
    EXPECT_TRUE(window->state().relearn);
}

namespace
{

// The engine's look at a text, for the planted words: tokens split at blanks, each planted word counted.
QString plantedItems(const QString& text, double& tokens)
{
    const QStringList words = text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    tokens = double(words.size());
    QMap<QString, int> counts;
    for (const QString& w : words)
        if (w.startsWith("word"))
            ++counts[w];
    QStringList lines;
    for (auto it = counts.begin(); it != counts.end(); ++it)
        lines << it.key() + "=" + QString::number(it.value());
    return lines.join("\r\n");
}

// A word's occurrence vector over the 12 planted words.
std::vector<double> occurrences(const QStringList& words)
{
    std::vector<double> x(12, 0.0);
    for (const QString& w : words)
        x[size_t(w.mid(4).toInt() - 1)] = 1;
    return x;
}

} // namespace

// After a 10-fold naive Bayes validation, "Classify" learns the model whole and keeps the validation
// chosen; a typed document and a file list (one file missing, which keeps its row) are classified as
// sklearn classifies them with the model of every case; a text without a learned word gets the prior
// from naive Bayes and the class nearest 0 from the nearest neighbours.
TEST_F(ClassificationWindowTest, ApplyToATypedDocumentAndAFileList)
{
    run();
    window->CrossvalidationMethod->setCurrentIndex(2);
    window->LearnBtn->click();
    ASSERT_TRUE(window->Notebook->isTabEnabled(4));
    window->analyzeText = plantedItems;
    window->Notebook->setCurrentIndex(4);
    window->ClassifyWhat->setCurrentIndex(0);
    EXPECT_FALSE(window->ClassifyBtn->isEnabled()) << "an empty editor";
    EXPECT_FALSE(window->DataExportBtn->isVisible());
    window->Editor->setPlainText("word01 word02 word01 other");
    ASSERT_TRUE(window->ClassifyBtn->isEnabled());
    // A Stop left from earlier work (an experiment's Stop sets the shared flag) does not leave the model
    // learned again whole empty: the scores below are those of MultinomialNB on every case.
    session.progress().StopRequested = true;
    window->ClassifyBtn->click();
    EXPECT_EQ(window->CrossvalidationMethod->currentIndex(), 2) << "the validation chosen stays";
    EXPECT_EQ(window->bayes().foldRowCount(), 0);
    StringGrid& g = *window->ClassificationGrid;
    EXPECT_EQ(g.cell(0, 0), "Document");
    EXPECT_EQ(g.cell(1, 0), "Classification");
    EXPECT_EQ(QStringList({ g.cell(2, 0), g.cell(3, 0), g.cell(4, 0) }), QStringList({ "Dem", "Rep", "Whig" }));
    EXPECT_EQ(g.cell(0, 1), "Open document");
    // applyResults() stays for the tests alone: the grid shows the scores rounded, the tests compare them whole.
    ASSERT_EQ(window->apply().applyResults().size(), 1u);
    const Prediction typed = window->apply().applyResults()[0].prediction;
    EXPECT_EQ(g.cell(1, 1), QStringList({ "Dem", "Rep", "Whig" }).value(typed.classValue.toInt() - 1));
    EXPECT_EQ(g.cell(2, 1), QLocale().toString(typed.scores[0], 'f', 4));

    const auto write = [&](const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(vxtest::writeFile(path, bytes));
        return path;
    };
    window->apply().setFileList({ write("a.txt", "word05 word06\r\nword07 other"), dir.filePath("gone.txt"),
        write("b.htm", "<html><body><p>word09 <b>word10</b> word11</p></body></html>"),
        write("c.rtf", "{\\rtf1\\ansi {\\b word02} word03\\par}") });
    window->ClassifyWhat->setCurrentIndex(1);
    ASSERT_TRUE(window->ClassifyBtn->isEnabled());
    window->ClassifyBtn->click();
    ASSERT_EQ(g.rowCount(), 5);
    ASSERT_EQ(window->apply().applyResults().size(), 4u);
    EXPECT_EQ(g.cell(0, 2), "gone.txt");
    EXPECT_EQ(g.cell(1, 2), "");
    EXPECT_FALSE(window->apply().applyResults()[1].classified);
    const QList<QStringList> words { { "word01", "word02" }, { "word05", "word06", "word07" },
        { "word09", "word10", "word11" }, { "word02", "word03" } };
    std::vector<Prediction> predictions { typed };
    for (size_t i : { 0u, 2u, 3u }) {
        EXPECT_TRUE(window->apply().applyResults()[i].classified) << i;
        predictions.push_back(window->apply().applyResults()[i].prediction);
    }
    QJsonArray queries, predict, proba, y, active;
    for (qsizetype i = 0; i < words.size(); ++i) {
        queries.append(classifytest::toJson(occurrences(words[i])));
        predict.append(predictions[size_t(i)].classValue);
        proba.append(classifytest::toJson(predictions[size_t(i)].scores));
    }
    std::vector<std::vector<double>> x;
    for (const auto& row : planted.counts) {
        x.push_back(row);
        for (double& v : x.back())
            v = v > 0 ? 1 : 0;
    }
    for (int c : planted.classes)
        y.append(QString::number(c + 1));
    for (int f = 0; f < 12; ++f)
        active.append(true);
    QJsonObject sc;
    sc["X"] = classifytest::toJson(x);
    sc["y"] = y;
    sc["active"] = active;
    sc["uniform"] = true;
    sc["classes"] = QJsonArray { "1", "2", "3" };
    sc["queries"] = queries;
    sc["query_predict"] = predict;
    sc["query_proba"] = proba;
    QJsonObject data;
    data["nb"] = QJsonArray { sc };
    EXPECT_EQ(classifytest::runCheck(data), QStringLiteral("OK"));

    // Nothing learned in the text: the uniform prior, and with the nearest neighbours the class nearest 0.
    window->ClassifyWhat->setCurrentIndex(0);
    window->Editor->setPlainText("nothing learned here");
    window->ClassifyBtn->click();
    for (double p : window->apply().applyResults()[0].prediction.scores)
        EXPECT_NEAR(p, 1.0 / 3, 1e-12);
    window->ClassificationMethodList->setCurrentIndex(1);
    window->CrossvalidationMethod->setCurrentIndex(0);
    window->LearnBtn->click();
    window->ClassifyBtn->click();
    EXPECT_EQ(window->apply().applyResults()[0].prediction.classValue, "1");
    EXPECT_EQ(g.cell(1, 1), "Dem");
    EXPECT_EQ(window->apply().applyResults()[0].prediction.scores, std::vector<double>({ 0, 0, 0 }));
}

// An external project package: its text field chosen, every record classified; the prediction and the
// scores stored as new variables of its table, read back by dbfread, with the structure line and the
// value labels of the variable to predict, and the package updated with its other members kept. A second
// store asks only to overwrite and changes no structure.
TEST_F(ClassificationWindowTest, ExternalPackageClassifiedAndStoredTwice)
{
    run();
    window->LearnBtn->click();
    window->analyzeText = plantedItems;
    session.program().WorkTempFolder = dir.filePath("work");
    VariableInfo party;
    party.name = "PARTY";
    party.valueLabels = QStringList { "1 = 'Dem'", "2 = 'Rep'", "3 = 'Whig'" };
    session.data().variables().VariableList = { party };

    // The package: MRWProj.dbf with a memo of texts, its side files and one member of another kind.
    const QString source = dir.filePath("source");
    QDir().mkpath(source);
    const QString table = source + "/MRWProj.dbf";
    VfpTableFiles::create(table, "CASEID,INTEGER,4;SPEECH,MEMO;PARTY,INTEGER,4");
    const QStringList texts { "word01 word02 word03", "word05 word06 word08", "", "word09 word12 word11" };
    {
        VfpTable t;
        t.open(table);
        for (qsizetype i = 0; i < texts.size(); ++i) {
            t.append();
            t.setValue("CASEID", i + 1);
            t.setValue("SPEECH", texts[i]);
            t.setValue("PARTY", qint64(i % 3 + 1));
            t.post();
        }
        t.close();
    }
    ASSERT_TRUE(vxtest::writeFile(source + "/MRWProj.STR", (StructureLine("SPEECH", "Speech", 0) + "\r\n").toUtf8()));
    ASSERT_TRUE(vxtest::writeFile(source + "/MRWProj.WPJ", "[Verbarix]\r\n"));
    ASSERT_TRUE(vxtest::writeFile(source + "/notes.txt", "kept"));
    const QString package = dir.filePath("external.qpj");
    QList<PackageMember> members;
    for (const QString& name : QDir(source).entryList(QDir::Files))
        members << PackageMember { name, source + "/" + name };
    QString error;
    ASSERT_TRUE(WritePackage(package, members, true, false, QString(), &error)) << error.toStdString();

    window->ClassifyWhat->setCurrentIndex(3);
    answer = [](QDialog& d) {
        auto* s = qobject_cast<SelectTextDialog*>(&d);
        EXPECT_NE(s, nullptr);
        if (!s)
            return int(QDialog::Rejected);
        QStringList offered;
        for (int i = 0; i < s->Fields->count(); ++i) {
            offered << s->Fields->item(i)->text();
            if (s->Fields->item(i)->text() == "SPEECH")
                s->Fields->item(i)->setCheckState(Qt::Checked);
        }
        EXPECT_EQ(offered, QStringList({ "SPEECH" }));
        return int(QDialog::Accepted);
    };
    ASSERT_TRUE(window->apply().OpenExternalDataFile(package)) << dialogs.shownTexts().join(" / ").toStdString();
    EXPECT_TRUE(window->TheMemo->toPlainText().startsWith("[SPEECH]\n\nword01 word02 word03"));
    // The table's own grid: record numbers, every field, documents by their text.
    const StringGrid& records = *window->ExternalGrid;
    ASSERT_EQ(records.rowCount(), 5);
    EXPECT_EQ(QStringList({ records.cell(0, 0), records.cell(1, 0), records.cell(2, 0), records.cell(3, 0) }),
        QStringList({ "#", "CASEID", "SPEECH", "PARTY" }));
    EXPECT_EQ(QStringList({ records.cell(0, 2), records.cell(1, 2), records.cell(2, 2), records.cell(3, 2) }),
        QStringList({ "2", "2", "word05 word06 word08", "2" }));
    ASSERT_TRUE(window->ClassifyBtn->isEnabled());
    window->ClassifyBtn->click();
    window->apply().ExternalGridSelectCell(4);
    EXPECT_TRUE(window->TheMemo->toPlainText().contains("word09 word12 word11"));
    EXPECT_EQ(window->ClassificationGrid->currentGridRow(), 4);
    StringGrid& g = *window->ClassificationGrid;
    ASSERT_EQ(g.rowCount(), 5);
    EXPECT_EQ(g.cell(0, 0), "Case");
    EXPECT_EQ(g.cell(0, 4), "4");
    ASSERT_TRUE(window->DataExportBtn->isEnabled());
    window->apply().ClassificationGridSelectCell(2);
    EXPECT_TRUE(window->TheMemo->toPlainText().contains("word05 word06 word08"));

    answer = [](QDialog& d) {
        auto* s = qobject_cast<SaveClassDialog*>(&d);
        EXPECT_NE(s, nullptr);
        if (!s)
            return int(QDialog::Rejected);
        s->VarName->setText("PARTY");
        s->SaveScores->setChecked(true);
        s->VarPrefix->setText("SC");
        s->OKBtnClick(); // refused: the variable to predict
        EXPECT_EQ(s->result(), int(QDialog::Rejected));
        s->VarName->setText("PRED");
        s->OKBtnClick();
        return s->result();
    };
    const QString unpacked = dir.filePath("unpacked");
    const auto readBack = [&] {
        QDir(unpacked).removeRecursively();
        QDir().mkpath(unpacked);
        EXPECT_EQ(UnpackPackage(package, unpacked), UnpackResult::Done);
        return vxtest::runPython(QStringLiteral(R"PY(
import sys, dbfread
t = dbfread.DBF(sys.argv[1] + '/MRWProj.dbf', encoding='utf-8', load=True)
print(' '.join(f.name for f in t.fields if f.name != '_NullFlags'))
for r in t.records:
    print(r['CASEID'], r['PRED'], '%.4f %.4f %.4f' % (r['SC1'], r['SC2'], r['SC3']))
)PY"),
            { unpacked });
    };
    for (int store = 0; store < 2; ++store) {
        dialogs.clear();
        dialogs.answer(mrOk);
        dialogs.answer(mrYes);
        window->DataExportBtn->click();
        const QStringList shown = dialogs.shownTexts();
        ASSERT_GE(shown.size(), 2) << shown.join(" / ").toStdString();
        EXPECT_EQ(shown[0], "Cannot overwrite this variable");
        EXPECT_EQ(shown[1],
            store == 0 ? "Do you want to create 4 new variables?" : "Do you want to overwrite 4 existing variables?");
        const vxtest::ProcessResult r = readBack();
        const QStringList lines = r.out.trimmed().split('\n');
        ASSERT_EQ(lines.size(), 5) << r.err.toStdString();
        EXPECT_EQ(lines[0], "CASEID SPEECH PARTY PRED SC1 SC2 SC3");
        for (int i = 0; i < 4; ++i) {
            const Prediction& p = window->apply().applyResults()[size_t(i)].prediction;
            EXPECT_EQ(lines[i + 1],
                QStringLiteral("%1 %2 %3 %4 %5")
                    .arg(i + 1)
                    .arg(p.classValue)
                    .arg(p.scores[0], 0, 'f', 4)
                    .arg(p.scores[1], 0, 'f', 4)
                    .arg(p.scores[2], 0, 'f', 4));
        }
        const QString str = QString::fromUtf8(vxtest::readFile(unpacked + "/MRWProj.STR"));
        EXPECT_EQ(str.count("Prediction of PARTY"), 1) << str.toStdString();
        EXPECT_TRUE(str.contains(StructureLine("SC3", "Score for Whig", 4) + "\r\n"));
        EXPECT_EQ(QString::fromUtf8(vxtest::readFile(unpacked + "/MRWProj.VLB")),
            "PRED\t3\r\n1 = 'Dem'\r\n2 = 'Rep'\r\n3 = 'Whig'\r\n");
        EXPECT_EQ(vxtest::readFile(unpacked + "/notes.txt"), "kept");
    }
}

// "External data": a cancelled choice returns to leave one out; a project package as the test database
// (its table unpacked as "MRWSplit.dbf", the text and class fields preselected); the model of every case
// classifies each record, and the confusion counts, the correct count and the averages equal sklearn's
// for the same model; the error review shows the record's text.
TEST_F(ClassificationWindowTest, ExternalDataValidatesOnATestDatabase)
{
    run();
    window->analyzeText = plantedItems;
    session.program().WorkTempFolder = dir.filePath("work");
    session.project().TextVariables = QStringList { "SPEECH" };
    const QString source = dir.filePath("split-source");
    QDir().mkpath(source);
    const QString table = source + "/MRWProj.dbf";
    VfpTableFiles::create(table, "CASEID,INTEGER,4;SPEECH,MEMO;PARTY,INTEGER,4");
    const QList<QPair<QStringList, int>> docs { { { "word01", "word02", "word04" }, 1 }, { { "word03", "word06" }, 1 },
        { { "word05", "word06", "word07" }, 2 }, { { "word08", "word01" }, 2 }, { { "word09", "word10", "word12" }, 3 },
        { { "word11", "word02" }, 3 }, { { "word05", "word12" }, 1 }, { { "word04", "word03", "word09" }, 2 } };
    {
        VfpTable t;
        t.open(table);
        for (qsizetype i = 0; i < docs.size(); ++i) {
            t.append();
            t.setValue("CASEID", i + 1);
            t.setValue("SPEECH", docs[i].first.join(" ") + " other words");
            t.setValue("PARTY", qint64(docs[i].second));
            t.post();
        }
        t.close();
    }
    const QString package = dir.filePath("testdb.qpj");
    QList<PackageMember> members;
    for (const QString& name : QDir(source).entryList(QDir::Files))
        members << PackageMember { name, source + "/" + name };
    QString error;
    ASSERT_TRUE(WritePackage(package, members, true, false, QString(), &error)) << error.toStdString();

    answer = [](QDialog& d) {
        EXPECT_NE(qobject_cast<TestDatabaseDialog*>(&d), nullptr);
        return int(QDialog::Rejected);
    };
    window->CrossvalidationMethod->setCurrentIndex(4);
    window->CrossvalidationMethodChange();
    EXPECT_EQ(window->CrossvalidationMethod->currentIndex(), 0) << "a cancel returns to leave one out";
    EXPECT_EQ(window->SplitFileLabel->text(), "");

    answer = [&](QDialog& d) {
        auto* t = qobject_cast<TestDatabaseDialog*>(&d);
        if (!t)
            return int(QDialog::Rejected);
        EXPECT_FALSE(t->OkBtn->isEnabled());
        t->chooseOpenFile = [&](const QString&, const QString& filter) {
            EXPECT_TRUE(filter.contains("*.qpj"));
            return package;
        };
        t->OpenInclusionL->click();
        QStringList classes;
        for (int i = 0; i < t->ClassList->count(); ++i)
            classes << t->ClassList->itemText(i);
        EXPECT_EQ(classes, QStringList({ "CASEID", "PARTY" }));
        EXPECT_EQ(t->textField(), "SPEECH");
        EXPECT_EQ(t->classField(), "PARTY");
        return t->OkBtn->isEnabled() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    window->CrossvalidationMethod->setCurrentIndex(4);
    window->CrossvalidationMethodChange();
    ASSERT_EQ(window->CrossvalidationMethod->currentIndex(), 4);
    EXPECT_TRUE(window->splitTable().endsWith("/Split/MRWSplit.dbf")) << window->splitTable().toStdString();
    EXPECT_TRUE(QFile::exists(window->splitTable()));
    EXPECT_EQ(window->SplitFileLabel->text(), "FILE: TESTDB.QPJ");
    EXPECT_EQ(window->SplitVarLabel->text(), "VAR: SPEECH x PARTY");

    window->LearnBtn->click();
    const ValidationTally& tally = window->state().tally;
    ASSERT_EQ(tally.correct + tally.incorrect, int(docs.size()));
    EXPECT_EQ(window->HGrid->cell(4, 1), "External data");
    std::vector<std::vector<double>> x, testX;
    QJsonArray y, testY;
    for (const auto& row : planted.counts) {
        x.push_back(row);
        for (double& v : x.back())
            v = v > 0 ? 1 : 0;
    }
    for (int c : planted.classes)
        y.append(QString::number(c + 1));
    for (const auto& [words, cls] : docs) {
        testX.push_back(occurrences(words));
        testY.append(QString::number(cls));
    }
    const ConfusionCounts& m = window->state().confusion;
    std::vector<std::vector<double>> matrix(size_t(m.n), std::vector<double>(size_t(m.n)));
    for (int p = 0; p < m.n; ++p)
        for (int a = 0; a < m.n; ++a)
            matrix[size_t(p)][size_t(a)] = m.at(p, a);
    QJsonObject sc;
    sc["X"] = classifytest::toJson(x);
    sc["y"] = y;
    sc["test_X"] = classifytest::toJson(testX);
    sc["test_y"] = testY;
    sc["matrix"] = classifytest::toJson(matrix);
    sc["correct"] = tally.correct;
    sc["precision"] = window->state().measures.averagePrecision;
    sc["recall"] = window->state().measures.averageRecall;
    QJsonObject data;
    data["external"] = QJsonArray { sc };
    EXPECT_EQ(classifytest::runCheck(data), QStringLiteral("OK"));

    // The review of an error shows the record's text from the test database.
    ASSERT_GT(tally.incorrect, 0) << "the planted test set has errors to review";
    window->ErrorGridSelectCell(1);
    const int record = window->ErrorGrid->cell(0, 1).toInt();
    ASSERT_GE(record, 1);
    EXPECT_EQ(window->Preview->toPlainText(), docs[record - 1].first.join(" ") + " other words");
}

// A Stata file held as the project (written by pandas): its cases classified and the prediction and
// scores added to the file, read back by pandas.
TEST_F(ClassificationWindowTest, CurrentStataFileTakesThePredictions)
{
    if (!vxtest::pythonHasModule(QStringLiteral("pandas")))
        GTEST_SKIP() << "python3-pandas is not installed";
    run();
    window->LearnBtn->click();
    window->analyzeText = plantedItems;
    const QString path = dir.filePath("speeches.dta");
    const vxtest::ProcessResult made = vxtest::runPython(QStringLiteral(R"PY(
import sys, pandas as pd
pd.DataFrame({'speech': ['word01 word02 word03', 'word05 word06', 'word09 word11 word12 word10'],
              'PARTY': pd.Series([1, 2, 3], dtype='int32')}).to_stata(
    sys.argv[1], write_index=False, version=118, value_labels={'PARTY': {1: 'Left', 2: 'Centre', 3: 'Right'}})
)PY"),
        { path });
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    const QString work = dir.path() + QLatin1Char('/');
    session.data().setStataDataFactory([work, this](WorkReporter& reporter) {
        return std::make_unique<StataRecordSource>(work, session.project(), reporter);
    });
    DataModule& dm = session.data();
    dm.setDataMode(DataMode::Stata);
    // The factory holds this test's session: it goes with the test.
    struct Back {
        DataModule& dm;
        ~Back()
        {
            dm.setDataMode(DataMode::Table);
            dm.setStataDataFactory({});
        }
    } back { dm };
    dm.OpenDataFile(path);
    ASSERT_EQ(dm.DataRecordCount(), 3);
    session.project().TextVariables = QStringList { "speech" };
    window->ClassifyWhat->setCurrentIndex(2);
    window->ClassifyBtn->click();
    ASSERT_EQ(window->apply().applyResults().size(), 3u) << dialogs.shownTexts().join(" / ").toStdString();
    answer = storePredictionAndScores;
    dialogs.clear();
    dialogs.answer(mrYes);
    window->DataExportBtn->click();
    EXPECT_EQ(dialogs.shownTexts(), QStringList({ "Do you want to create 4 new variables?" }));
    const vxtest::ProcessResult r = vxtest::runPython(QStringLiteral(R"PY(
import sys, pandas as pd
d = pd.read_stata(sys.argv[1], convert_categoricals=False)
print(' '.join(d.columns), file=sys.stderr)
for _, row in d.iterrows():
    print(int(row['PRED']), '%.4f %.4f %.4f' % (row['SC1'], row['SC2'], row['SC3']))
)PY"),
        { path });
    const QStringList lines = r.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 3) << r.err.toStdString();
    for (int i = 0; i < 3; ++i) {
        const Prediction& p = window->apply().applyResults()[size_t(i)].prediction;
        EXPECT_EQ(lines[i],
            QStringLiteral("%1 %2 %3 %4")
                .arg(p.classValue)
                .arg(p.scores[0], 0, 'f', 4)
                .arg(p.scores[1], 0, 'f', 4)
                .arg(p.scores[2], 0, 'f', 4));
    }
    // The prediction carries the labels of the variable it predicts, each on its own value.
    const vxtest::ProcessResult labelled = vxtest::runPython(QStringLiteral(R"PY(
import sys, pandas as pd
with pd.io.stata.StataReader(sys.argv[1]) as r:
    sets = r.value_labels()
    d = r.read(convert_categoricals=False)
    names = getattr(r, '_lbllist', None) or r.lbllist
pred = [n for c, n in zip(d.columns, names) if c == 'PRED'][0]
print(pred, sorted(sets[pred].items()))
)PY"),
        { path });
    EXPECT_EQ(labelled.out.trimmed(), "PRED [(1, 'Left'), (2, 'Centre'), (3, 'Right')]") << labelled.err.toStdString();
}

// "Publish" after a 10-fold naive Bayes validation: the model is learned whole, the plain-text model has
// the processing summary, the classifier's settings, the labels, the weighted features and the model
// text, and 7-Zip opens the archive with the password setting to the same text. A nearest-neighbour model
// lists only its selected features.
TEST_F(ClassificationWindowTest, PublishedModelFilesHoldTheirSections)
{
    run();
    window->CrossvalidationMethod->setCurrentIndex(2);
    window->LearnBtn->click();
    ASSERT_TRUE(window->ExportBtn->isEnabled());
    window->publish().categorizationInfo = [] { return QStringList { "[Exclusion list]", "THE", "[Inclusion list]" }; };
    const QString target = dir.filePath("party.wclas");
    window->publish().chooseSaveFile = [&](const QString&, const QString& filter, const QString&) {
        EXPECT_EQ(filter, "Classification model (*.wclas)");
        return target;
    };
    window->ExportBtn->click();
    EXPECT_EQ(window->CrossvalidationMethod->currentIndex(), 2);
    EXPECT_EQ(window->bayes().foldRowCount(), 0);
    const QByteArray plain = vxtest::readFile(dir.filePath("party.wclass"));
    const QStringList lines = QString::fromUtf8(plain).split("\r\n");
    const qsizetype settings = lines.indexOf("[Classifier settings]");
    ASSERT_EQ(settings, 3) << plain.toStdString();
    EXPECT_EQ(lines.mid(settings, 13),
        QStringList({ "[Classifier settings]", "Method\tNaive Bayes", "Data\t0", "Weight\t0", "NbKN\t30", "Uniform\tT",
            "[Labels]", "1\tDem", "2\tRep", "3\tWhig", "[Attributes]", "word01\t1", "word02\t1" }));
    const qsizetype model = lines.indexOf("[Naive bayes]");
    ASSERT_EQ(model, settings + 11 + 12);
    EXPECT_EQ(lines.value(model + 1), "1\t20\tDem");
    EXPECT_EQ(lines.value(model + 2).count('\t'), 12);

    if (QStandardPaths::findExecutable("7zz").isEmpty()) {
        ADD_FAILURE() << "7zz (Debian package 7zip) is not installed";
        return;
    }
    QProcess p;
    p.start("7zz", { "x", "-p" + ModelArchivePassword(session.settings()), "-o" + dir.filePath("x"), target });
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().toStdString();
    EXPECT_EQ(vxtest::readFile(dir.filePath("x/MODEL.TXT")), plain);

    // Nearest neighbours over two selected words: the attributes and the index name those two only.
    for (int r = 1; r < window->FeatureGrid->rowCount(); ++r)
        window->FeatureGrid->setCell(0, r, r <= 2 ? "Y" : "N");
    window->ClassificationMethodList->setCurrentIndex(1);
    window->NbKNN->setValue(15);
    window->CrossvalidationMethod->setCurrentIndex(0);
    window->LearnBtn->click();
    window->ExportBtn->click();
    const QStringList knn = QString::fromUtf8(vxtest::readFile(dir.filePath("party.wclass"))).split("\r\n");
    const qsizetype attributes = knn.indexOf("[Attributes]");
    ASSERT_GT(attributes, 0);
    EXPECT_EQ(knn.value(attributes - 2), "NbKN\t15");
    EXPECT_EQ(knn.value(attributes + 3), "[Database]");
    EXPECT_EQ(knn.value(attributes + 6), "PARTY");
    EXPECT_EQ(knn.value(attributes + 7), "[Labels]");
    EXPECT_EQ(knn.value(attributes + 11), "[KNN INDEX]");
}

// Docked into a page as in the main window, after RUN and a 10-fold validation: the confusion page
// shows the matrix and the result box drawn.
TEST_F(ClassificationWindowTest, ScreenshotUnderX11)
{
    if (qgetenv("QT_QPA_PLATFORM") != "xcb")
        GTEST_SKIP() << "runs only on X11 (started under Xvfb by ClassificationWindowXvfb)";
    QTabWidget pages;
    auto* page = new QWidget;
    pages.addTab(page, "Classification");
    pages.resize(1300, 750);
    window->Attach(page);
    pages.show();
    ASSERT_TRUE(vxtest::waitUntil([&] { return window->isVisible(); }, 5000));
    run();
    window->CrossvalidationMethod->setCurrentIndex(2);
    window->Notebook->setCurrentIndex(2);
    window->LearnBtn->click();
    QApplication::processEvents();
    const QImage shot = page->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    shot.save(vxtest::binaryPath(QStringLiteral("classification-window-xvfb.png")));
    StringGrid* m = window->ConfusionMatrix;
    EXPECT_GT(vxtest::darkPixelsInColumn(shot, *page, *m, 0, 3 * m->rowHeight(2)), 40) << "labels drawn";
    EXPECT_GT(vxtest::darkPixelsInColumn(shot, *page, *m, 1, 3 * m->rowHeight(2)), 40) << "counts drawn";
    EXPECT_GT(
        vxtest::darkPixelsInColumn(shot, *page, *window->ClassResult, 0, window->ClassResult->rowHeight(0) * 2), 20)
        << "result box drawn";
    window->Detach();
}

TEST(ClassificationWindowXvfb, ConfusionPageAfterAValidation)
{
    const vxtest::ProcessResult r = vxtest::rerunUnderXvfb("ClassificationWindowTest.ScreenshotUnderX11", 180000);
    if (!r.err.isEmpty())
        GTEST_SKIP() << r.err.toStdString();
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("[  PASSED  ] 1 test")) << r.out.toStdString();
}

// The real run of a copy of the sample project, predicting PARTY: RUN reads the run's words and cases,
// the matrix counts what the crosstab counts, a 10-fold validation counts every case once and the
// confusion page adds up.
TEST(ClassificationSample, RunAndTenFoldsOverTheRealAnalysis)
{
    vx::ScopedService<vx::ProgramWindows> neutralWindows { vx::setProgramWindows };
    const QString sample = vxtest::binaryPath(QStringLiteral("sample/sample.qpj"));
    if (!QFile::exists(sample))
        GTEST_SKIP() << "the sample project is not built (scripts/make_sample.sh)";
    QTemporaryDir dir;
    // The project's working table is opened in the current folder: the run and its twin under Xvfb
    // (ClassificationSampleXvfb) may run side by side, each in a folder of its own.
    struct CurrentFolder {
        QString before = QDir::currentPath();
        ~CurrentFolder() { QDir::setCurrent(before); }
    } keepCurrentFolder;
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    ASSERT_TRUE(LoadEngineLibrary(true));
    QLocale::setDefault(QLocale::c());
    vx::ProgramSession session;
    vx::MainState mainState;
    vxtest::useProgramFoldersIn(dir.path(), session.program());
    ScriptedDialogs dialogs;
    ScopedUserDialogs scoped(dialogs);
    vx::RunWindow runs; // the run without windows
    ProgramReporter programReporter(session.progress());
    auto services = std::make_unique<MainServices>(session, session.results(), programReporter);
    services->observeRunsWith(runs);
    const QString package = dir.filePath("sample.qpj");
    ASSERT_TRUE(QFile::copy(sample, package));
    ASSERT_TRUE(OpenTheFile(vxtest::programProject(session), package));
    session.project().TextVariables = QStringList { "SPEECH" };
    session.project().IndependentVariables = QStringList { "PARTY" };
    OptionStore& o = session.optionStore();
    o.setValue("CategorizationActive", false);
    o.setValue("ExclusionActive", false);
    o.setValue("ForceInclude", true);
    o.setValue("MinStatF", true);
    o.setValue("MinStat", 1);
    o.setValue("MaxItems", true);
    o.setValue("NMaxItem", 200);
    vxtest::RecordingReporter reporter;
    vx::RunSessionAnalysis(session, runs, reporter);
    ASSERT_EQ(session.lastOutcome().included->count(), 200);
    {
        // Under X11 the window is docked in a page and the confusion page is drawn on screen.
        const bool x11 = qgetenv("QT_QPA_PLATFORM") == "xcb";
        QTabWidget pages;
        auto* page = new QWidget;
        ClassificationWindow window(session, mainState, services->runner());
        window.resize(1200, 800);
        if (x11) {
            pages.addTab(page, "Classification");
            pages.resize(1300, 750);
            window.Attach(page);
            pages.show();
            ASSERT_TRUE(vxtest::waitUntil([&] { return window.isVisible(); }, 5000));
        } else {
            delete page;
        }
        window.ResetList();
        window.RunBtn->click();
        ASSERT_TRUE(window.state().prepared) << dialogs.shownTexts().join(" / ").toStdString();
        const ClassificationRun& run = window.state().run;
        EXPECT_EQ(run.features.size(), 200);
        EXPECT_EQ(int(window.state().records.size()), session.lastOutcome().results.ProcessedCaseCount);
        EXPECT_GE(run.classValues.size(), 2);

        // The crosstab's case-occurrence table of the same words by PARTY.
        const CrosstabRun crun = ReadCrosstabRun(session);
        CrosstabChoice choice;
        choice.kind = CrossKind::Variable;
        choice.what = CrossWhat::CaseOccurrence;
        choice.first.list = 0;
        CrosstabTable table;
        table.buildColumns(crun, choice);
        EngineCrosstabSource source(crun);
        ASSERT_TRUE(table.count(crun, source));
        const DoubleMatrix& m = window.state().matrix;
        ASSERT_EQ(m.columnCount(), table.columnCount());
        for (int r = 1; r <= m.rowCount(); ++r)
            for (int c = 1; c <= m.columnCount(); ++c)
                EXPECT_EQ(m.Get(r, c), table.counts().Get(r, c)) << r << " " << c;

        session.formulaRandom().clock = [] { return 777u; };
        window.CrossvalidationMethod->setCurrentIndex(2);
        window.LearnBtn->click();
        session.formulaRandom().clock = nullptr;
        const ValidationTally& t = window.state().tally;
        EXPECT_EQ(t.correct + t.incorrect, session.lastOutcome().results.ProcessedCaseCount);
        if (x11) {
            window.Notebook->setCurrentIndex(2);
            window.ResultsNotebook->setCurrentIndex(0);
            QApplication::processEvents();
            const QImage shot = page->grab().toImage();
            ASSERT_FALSE(shot.isNull());
            shot.save(vxtest::binaryPath(QStringLiteral("classification-sample-xvfb.png")));
            StringGrid* m = window.ConfusionMatrix;
            EXPECT_GT(vxtest::darkPixelsInColumn(shot, *page, *m, 0, 3 * m->rowHeight(2)), 40) << "party labels drawn";
            EXPECT_GT(vxtest::darkPixelsInColumn(shot, *page, *m, 1, 3 * m->rowHeight(2)), 40) << "counts drawn";
            EXPECT_GT(
                vxtest::darkPixelsInColumn(shot, *page, *window.ClassResult, 1, window.ClassResult->rowHeight(0) * 2),
                10)
                << "correct and incorrect counts drawn";
        }
        const ConfusionCounts& c = window.state().confusion;
        const int n = c.n;
        EXPECT_EQ(window.ConfusionMatrix->cell(n + 1, n + 2), QString::number(c.at(n, n)));
        for (const CaseRecord& r : window.state().records)
            EXPECT_GT(r.engineTotal, 0) << r.caseNumber;

        // The same validation by scikit-learn: the engine's counts of each case, its party, its fold.
        // The positive counts naive Bayes read are those of the whole rows.
        const auto frequencies = EngineCaseFrequencies(run.features);
        const auto positives = EngineCasePositiveFrequencies(run.features);
        std::vector<std::vector<double>> x;
        QJsonArray y, folds;
        quint32 seed = 777u;
        for (const CaseRecord& r : window.state().records) {
            std::vector<double> f = frequencies(r.caseNumber);
            const CasePositiveCounts p = positives(r.caseNumber);
            EXPECT_EQ(p.values, NaiveBayes::PositiveValues(f, int(run.features.size()))) << r.caseNumber;
            EXPECT_EQ(p.engineTotal, f.at(size_t(run.features.size()))) << r.caseNumber;
            f.resize(size_t(run.features.size()));
            x.push_back(f);
            y.append(r.classValue);
            seed = seed * 134775813u + 1u;
            folds.append(int((quint64(seed) * 10u) >> 32) + 1);
        }
        QJsonArray matrix;
        for (int p = 0; p < n; ++p) {
            QJsonArray row;
            for (int a = 0; a < n; ++a)
                row.append(c.at(p, a));
            matrix.append(row);
        }
        QJsonObject sc;
        sc["X"] = classifytest::toJson(x);
        sc["y"] = y;
        sc["folds"] = folds;
        sc["matrix"] = matrix;
        sc["correct"] = t.correct;
        sc["precision"] = window.state().measures.averagePrecision;
        sc["recall"] = window.state().measures.averageRecall;
        QJsonObject data;
        data["validation"] = QJsonArray { sc };
        EXPECT_EQ(classifytest::runCheck(data), QStringLiteral("OK"));

        // The current project classified after that validation: the model is learned whole, the validation
        // chosen stays, every case gets a row. An engine clone reads each case's text: its counts are the
        // record table's, so each prediction is sklearn's with the model of every case.
        window.Notebook->setCurrentIndex(4);
        window.ClassifyWhat->setCurrentIndex(2);
        ASSERT_TRUE(window.ClassifyBtn->isEnabled());
        window.ClassifyBtn->click();
        EXPECT_EQ(window.CrossvalidationMethod->currentIndex(), 2);
        const auto& rows = window.apply().applyResults();
        ASSERT_EQ(qint64(rows.size()), session.data().DataRecordCount())
            << dialogs.shownTexts().join(" / ").toStdString();
        EXPECT_EQ(window.ClassificationGrid->cell(window.bayes().classCount() + 2, 0), "PARTY");
        QHash<qint64, size_t> recordOf;
        for (size_t i = 0; i < window.state().records.size(); ++i)
            recordOf.insert(window.state().records[i].caseNumber, i);
        const auto occurrence = [](std::vector<double> v) {
            for (double& e : v)
                e = e > 0 ? 1 : 0;
            return v;
        };
        std::vector<std::vector<double>> occ;
        for (const auto& row : x)
            occ.push_back(occurrence(row));
        QJsonArray queries, predict, proba, active, classes;
        for (const auto& row : rows) {
            if (!recordOf.contains(row.record))
                continue;
            ASSERT_TRUE(row.classified) << row.record;
            queries.append(classifytest::toJson(occ[recordOf.value(row.record)]));
            predict.append(row.prediction.classValue);
            proba.append(classifytest::toJson(row.prediction.scores));
        }
        EXPECT_EQ(queries.size(), session.lastOutcome().results.ProcessedCaseCount);
        for (qsizetype f = 0; f < run.features.size(); ++f)
            active.append(true);
        for (int i = 0; i < window.bayes().classCount(); ++i)
            classes.append(window.bayes().classValue(i));
        QJsonObject nb;
        nb["X"] = classifytest::toJson(occ);
        nb["y"] = y;
        nb["active"] = active;
        nb["uniform"] = window.chkUniform->isChecked();
        nb["classes"] = classes;
        nb["queries"] = queries;
        nb["query_predict"] = predict;
        nb["query_proba"] = proba;
        QJsonObject applied;
        applied["nb"] = QJsonArray { nb };
        EXPECT_EQ(classifytest::runCheck(applied), QStringLiteral("OK"));

        // Stored in the project table twice: read back by dbfread, the prediction with PARTY's labels.
        window.execDialog = storePredictionAndScores;
        const int k = window.bayes().classCount();
        for (int store = 0; store < 2; ++store) {
            dialogs.clear();
            dialogs.answer(mrYes);
            ASSERT_TRUE(window.DataExportBtn->isEnabled());
            window.DataExportBtn->click();
            ASSERT_EQ(dialogs.shownTexts().size(), 1) << dialogs.shownTexts().join(" / ").toStdString();
            EXPECT_EQ(dialogs.shownTexts()[0],
                store == 0 ? QStringLiteral("Do you want to create %1 new variables?").arg(k + 1)
                           : QStringLiteral("Do you want to overwrite %1 existing variables?").arg(k + 1));
            const vxtest::ProcessResult r = vxtest::runPython(QStringLiteral(R"PY(
import sys, dbfread
t = dbfread.DBF(sys.argv[1], encoding='utf-8', load=True)
print(sum(1 for f in t.fields if f.name.startswith('SC') or f.name == 'PRED'))
for n, rec in enumerate(t.records, start=1):
    print(n, rec['PRED'], '%.4f' % rec['SC1'])
)PY"),
                { session.project().DataFileName });
            const QStringList lines = r.out.trimmed().split('\n');
            ASSERT_EQ(qint64(lines.size()), session.data().DataRecordCount() + 1) << r.err.toStdString();
            EXPECT_EQ(lines[0].toInt(), k + 1);
            for (const auto& row : rows)
                EXPECT_EQ(lines[int(row.record)],
                    QStringLiteral("%1 %2 %3")
                        .arg(row.record)
                        .arg(row.prediction.classValue)
                        .arg(row.prediction.scores[0], 0, 'f', 4));
            const VariableInfo* pred = FindVariableInfo(session.data().variables(), "PRED");
            ASSERT_NE(pred, nullptr);
            EXPECT_EQ(pred->shortDescription, "Prediction of PARTY");
            QStringList partyLabels;
            GetValueLabelList(session.data().variables(), "PARTY", partyLabels, false);
            QStringList predLabels;
            GetValueLabelList(session.data().variables(), "PRED", predLabels, false);
            EXPECT_FALSE(predLabels.isEmpty());
            EXPECT_EQ(predLabels, partyLabels);
            EXPECT_TRUE(QString::fromUtf8(vxtest::readFile(SideFilePath(session.project().DataFileName, ".VLB")))
                            .contains(QStringLiteral("PRED\t%1").arg(partyLabels.size())));
        }
    }
    CloseThefile(vxtest::programProject(session));
    services.reset();
    session.program() = ProgramState {};
    session.project() = ProjectState {};
    session.optionStore().reset();
}

// The sample project's run, validation and confusion page on an X server (Xvfb), screenshot checked.
TEST(ClassificationSampleXvfb, ConfusionPageOverTheSample)
{
    if (!QFile::exists(vxtest::binaryPath(QStringLiteral("sample/sample.qpj"))))
        GTEST_SKIP() << "the sample project is not built (scripts/make_sample.sh)";
    const vxtest::ProcessResult r
        = vxtest::rerunUnderXvfb("ClassificationSample.RunAndTenFoldsOverTheRealAnalysis", 300000);
    if (!r.err.isEmpty())
        GTEST_SKIP() << r.err.toStdString();
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("[  PASSED  ] 1 test")) << r.out.toStdString();
    EXPECT_TRUE(QFile::exists(vxtest::binaryPath(QStringLiteral("classification-sample-xvfb.png"))));
}

// The class chart of a feature: its bars sorted on their values from the bottom up until "SortOnValues"
// is pressed, which puts them in class order; the predicted class keeps its colour wherever its bar goes;
// the chart moves below the grid and back with the share of the panel it had in each place.
TEST_F(ClassificationWindowTest, ClassChartSortsOnValuesAndMovesBelowTheGrid)
{
    run();
    Chart& chart = *window->ClassChart;
    const QStringList classes { "Dem", "Rep", "Whig" };
    const QColor predicted(0xCC, 0, 0);
    // Rows whose bars are not already in class order when sorted (the test means nothing for them).
    int checked = 0;
    for (int row = 1; row < window->FeatureGrid->rowCount(); ++row) {
        window->SortOnValues->setChecked(false);
        window->FeatureGridSelectCell(row);
        const ChartSeriesData sorted = chart.seriesData(0);
        ASSERT_EQ(sorted.labels.size(), 3);
        for (int p = 1; p < 3; ++p)
            EXPECT_LE(sorted.values[p - 1], sorted.values[p]) << "row " << row;
        const QStringList named = window->FeatureGrid->cell(7, row).split(QChar(0xA0), Qt::SkipEmptyParts);
        for (int p = 0; p < 3; ++p)
            EXPECT_EQ(chart.pointColor(0, p) == predicted, named.contains(sorted.labels[p]))
                << "row " << row << " " << sorted.labels[p].toStdString();
        if (sorted.labels == classes)
            continue;
        ++checked;
        window->SortOnValues->click();
        const ChartSeriesData inClassOrder = chart.seriesData(0);
        EXPECT_EQ(inClassOrder.labels, classes) << "row " << row;
        for (int p = 0; p < 3; ++p) {
            EXPECT_DOUBLE_EQ(inClassOrder.values[p], sorted.values[sorted.labels.indexOf(classes[p])]);
            EXPECT_EQ(chart.pointColor(0, p) == predicted, named.contains(classes[p]));
        }
    }
    EXPECT_GT(checked, 3);

    window->show();
    QApplication::processEvents();
    QSplitter& split = *window->FeatureSplit;
    ASSERT_EQ(split.orientation(), Qt::Horizontal);
    auto share = [&split] { return split.sizes()[1] * 100.0 / (split.sizes()[0] + split.sizes()[1]); };
    split.setSizes({ 700, 300 });
    const double right = share();
    window->ChartBelowBtn->click();
    EXPECT_EQ(split.orientation(), Qt::Vertical);
    EXPECT_TRUE(window->ChartBelowBtn->isChecked());
    EXPECT_FALSE(window->ChartRightBtn->isChecked());
    split.setSizes({ 300, 500 });
    const double below = share();
    EXPECT_GT(std::abs(below - right), 10) << "the two places are told apart";
    window->ChartRightBtn->click();
    EXPECT_EQ(split.orientation(), Qt::Horizontal);
    EXPECT_NEAR(share(), right, 2) << "the share the chart had right of the grid";
    window->ChartBelowBtn->click();
    EXPECT_NEAR(share(), below, 2) << "the share it had below";
}

// "Change value..." on the review page writes the new class into the error row's case through the field
// editor's path, shows its label as the actual class and leaves the other cases alone; a cancel and rows
// that are not errors change nothing.
TEST_F(ClassificationWindowTest, ChangeValueWritesTheCaseAndTheActualCell)
{
    if (!vxtest::pythonHasModule(QStringLiteral("pandas")))
        GTEST_SKIP() << "python3-pandas is not installed";
    run();
    window->CrossvalidationMethod->setCurrentIndex(2);
    window->LearnBtn->click();
    ASSERT_GT(window->state().tally.incorrect, 0);
    QStringList parties;
    for (int c : planted.classes)
        parties << QString::number(c + 1);
    const QString path = dir.filePath("parties.dta");
    const vxtest::ProcessResult made = vxtest::runPython(QStringLiteral(R"PY(
import sys, pandas as pd
pd.DataFrame({'PARTY': pd.Series([int(v) for v in sys.argv[2].split(',')], dtype='int32')}).to_stata(
    sys.argv[1], write_index=False, version=118)
)PY"),
        { path, parties.join(',') });
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    const QString work = dir.path() + QLatin1Char('/');
    session.data().setStataDataFactory([work, this](WorkReporter& reporter) {
        return std::make_unique<StataRecordSource>(work, session.project(), reporter);
    });
    DataModule& dm = session.data();
    dm.setDataMode(DataMode::Stata);
    // The factory holds this test's session: it goes with the test.
    struct Back {
        DataModule& dm;
        ~Back()
        {
            DocumentEditor::setEditAnswer({});
            dm.setDataMode(DataMode::Table);
            dm.setStataDataFactory({});
        }
    } back { dm };
    dm.OpenDataFile(path);
    ASSERT_EQ(dm.DataRecordCount(), 60);

    StringGrid& g = *window->ErrorGrid;
    const int caseNumber = g.cell(0, 1).toInt();
    const QString predicted = g.cell(2, 1);
    const QString before = g.cell(1, 1);
    const int predictedValue = int(planted.run.classLabels.indexOf(predicted)) + 1;
    ASSERT_GT(predictedValue, 0);
    QString offered;
    struct Case {
        const char* what;
        int row;
        bool accept;
        bool changed;
    };
    const Case cases[] = {
        { "cancelled", 1, false, false },
        { "the header row", 0, true, false },
        { "past the last row", g.rowCount(), true, false },
        { "the new class stored", 1, true, true },
    };
    for (const Case& c : cases) {
        offered.clear();
        DocumentEditor::setEditAnswer([&](const QString& name, QString& text) {
            EXPECT_EQ(name, "PARTY");
            offered = text;
            text = QString::number(predictedValue);
            return c.accept;
        });
        EXPECT_EQ(window->changeActualValue(c.row), c.changed)
            << c.what << ": " << dialogs.shownTexts().join(" / ").toStdString();
        EXPECT_EQ(g.cell(1, 1), c.changed ? predicted : before) << c.what;
    }
    EXPECT_EQ(offered, before) << "the editor opens with the row's actual value";
    ASSERT_TRUE(dm.SaveChanges());
    const vxtest::ProcessResult back2 = vxtest::runPython(QStringLiteral(R"PY(
import sys, pandas as pd
print(','.join(str(int(v)) for v in pd.read_stata(sys.argv[1], convert_categoricals=False)['PARTY']))
)PY"),
        { path });
    ASSERT_EQ(back2.exitCode, 0) << back2.err.toStdString();
    QStringList expected = parties;
    expected[caseNumber - 1] = QString::number(predictedValue);
    EXPECT_EQ(back2.out.trimmed(), expected.join(','));
}

// Scores stored in the project table keep the 4 decimals the result grid shows: the variable list gives
// them 4 decimals, its side file says so in the same structure line a new field of an external table
// gets, and a delimited export writes 0.9364 where it wrote 1.
TEST_F(ClassificationWindowTest, ScoresStoredInTheProjectTableKeepTheirDecimals)
{
    run();
    window->LearnBtn->click();
    window->analyzeText = plantedItems;
    const QString table = dir.filePath("MRWProj.dbf");
    VfpTableFiles::create(table, "SPEECH,MEMO;PARTY,INTEGER,4");
    const QStringList texts { "word01 word02 word03 word01", "word05 word06", "word09 word11 word12 word10", "" };
    {
        VfpTable t;
        t.open(table);
        for (qsizetype i = 0; i < texts.size(); ++i) {
            t.append();
            t.setValue("SPEECH", texts[i]);
            t.setValue("PARTY", qint64(i % 3 + 1));
            t.post();
        }
        t.close();
    }
    ASSERT_TRUE(vxtest::writeFile(SideFilePath(table, ".STR"),
        (StructureLine("SPEECH", "Speech", 0) + "\r\n" + StructureLine("PARTY", "Party", 0) + "\r\n").toUtf8()));
    session.project().DataFileName = table;
    session.project().TextVariables = QStringList { "SPEECH" };
    DataModule& dm = session.data();
    struct Close {
        DataModule& dm;
        ~Close() { dm.CloseTable(); }
    } close { dm };
    dm.OpenDataFile(table);
    LoadMainTableVariableInfo(dm, session.project());
    ASSERT_EQ(dm.DataRecordCount(), 4);
    window->Notebook->setCurrentIndex(4);
    window->ClassifyWhat->setCurrentIndex(2);
    window->ClassifyBtn->click();
    const auto& rows = window->apply().applyResults();
    ASSERT_EQ(rows.size(), 4u) << dialogs.shownTexts().join(" / ").toStdString();
    answer = storePredictionAndScores;
    dialogs.clear();
    dialogs.answer(mrYes);
    // The windows fill their grids when told the table was opened again: the last time, the new variables
    // have their descriptions (the structure page showed them without until it was filled again).
    struct Hooks : ProjectWindowHooks {
        DataModule* dm = nullptr;
        QString description;
        void tableReopened() override
        {
            const VariableInfo* info = FindVariableInfo(dm->variables(), QStringLiteral("SC1"));
            description = info ? info->shortDescription : QString();
        }
    } hooks;
    hooks.dm = &dm;
    ProjectWindowHooks* was = dm.setWindowHooks(&hooks);
    window->DataExportBtn->click();
    dm.setWindowHooks(was);
    ASSERT_EQ(dialogs.shownTexts(), QStringList({ "Do you want to create 4 new variables?" }));
    EXPECT_EQ(hooks.description, QStringLiteral("Score for Dem"));

    struct Variable {
        const char* name;
        const char* description;
        int decimals;
    } const variables[] = {
        { "PRED", "Prediction of PARTY", 0 },
        { "SC1", "Score for Dem", 4 },
        { "SC2", "Score for Rep", 4 },
        { "SC3", "Score for Whig", 4 },
    };
    const QString str = QString::fromUtf8(vxtest::readFile(SideFilePath(table, ".STR")));
    for (const Variable& v : variables) {
        const VariableInfo* info = FindVariableInfo(dm.variables(), v.name);
        ASSERT_NE(info, nullptr) << v.name;
        EXPECT_EQ(info->decimals, v.decimals) << v.name;
        EXPECT_EQ(info->shortDescription, v.description) << v.name;
        EXPECT_TRUE(str.contains(StructureLine(v.name, v.description, v.decimals) + "\r\n"))
            << v.name << ": " << str.toStdString();
    }

    // The comma-delimited export: each score as the grid shows it.
    const QString csv = dir.filePath("scores.csv");
    vxtest::RecordingReporter reporter;
    QString error;
    ASSERT_TRUE(ExportProjectTable(dm, exportTarget(csv, int(ExportFilter::Csv)), reporter, &error))
        << error.toStdString();
    const QStringList lines = QString::fromUtf8(vxtest::readFile(csv)).split(QRegularExpression("\r?\n"));
    ASSERT_GE(lines.size(), 5);
    const QStringList header = lines[0].split(',');
    bool fractional = false;
    for (const auto& row : rows) {
        const QStringList cells = lines[int(row.record)].split(',');
        ASSERT_EQ(cells.size(), header.size()) << lines[int(row.record)].toStdString();
        for (int c = 0; c < 3; ++c) {
            const QString want = QString::number(row.prediction.scores[size_t(c)], 'f', 4);
            EXPECT_EQ(cells[header.indexOf(QStringLiteral("SC%1").arg(c + 1))], want) << "case " << row.record;
            fractional = fractional || (want != "0.0000" && want != "1.0000");
        }
    }
    EXPECT_TRUE(fractional) << "a score between 0 and 1 is written";
}

// "File List": the file list follows the highlighted folder however it is reached (the arrow keys, typing
// its name, not only a click), and Add takes the files of that folder.
TEST(ClassificationFileList, TheFileListFollowsTheFolderReachedByTheKeyboard)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QMap<QString, QStringList> folders {
        { "qalpha", { "one.txt" } },
        { "qbeta", { "three.rtf", "two.txt" } },
        { "qgamma", { "four.html" } },
    };
    for (auto it = folders.begin(); it != folders.end(); ++it) {
        ASSERT_TRUE(QDir(root.path()).mkpath(it.key()));
        for (const QString& file : it.value())
            ASSERT_TRUE(vxtest::writeFile(root.filePath(it.key() + "/" + file), "text"));
    }
    FileListDialog dialog;
    dialog.show();
    auto* model = qobject_cast<QFileSystemModel*>(dialog.Folders->model());
    ASSERT_NE(model, nullptr);
    const QModelIndex parent = model->index(root.path());
    // The model reads folders in the background and sorts them a moment later.
    dialog.Folders->scrollTo(parent);
    if (model->canFetchMore(parent))
        model->fetchMore(parent);
    const auto rowName = [&](int row) { return model->fileName(model->index(row, 0, parent)); };
    ASSERT_TRUE(vxtest::waitUntil(
        [&] {
            QApplication::processEvents();
            return model->rowCount(parent) == 3 && rowName(0) == "qalpha" && rowName(2) == "qgamma";
        },
        10000));
    dialog.Folders->scrollTo(model->index(root.filePath("qalpha")));
    dialog.Folders->setCurrentIndex(model->index(root.filePath("qalpha")));
    const auto shownFolder = [&] { return QFileInfo(model->filePath(dialog.Folders->currentIndex())).fileName(); };
    const auto listed = [&] {
        QStringList out;
        for (int i = 0; i < dialog.ShellList->count(); ++i)
            out << dialog.ShellList->item(i)->text();
        return out;
    };
    ASSERT_EQ(shownFolder(), "qalpha");
    ASSERT_EQ(listed(), folders.value("qalpha"));

    const auto press = [&](Qt::Key key, const QString& text = {}) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(dialog.Folders, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(dialog.Folders, &up);
        QApplication::processEvents();
    };
    struct Step {
        const char* what;
        std::function<void()> keys;
        const char* folder;
    } const steps[] = {
        { "Down", [&] { press(Qt::Key_Down); }, "qbeta" },
        { "Down", [&] { press(Qt::Key_Down); }, "qgamma" },
        { "typed \"qal\"", [&] { press(Qt::Key_Q, "q"), press(Qt::Key_A, "a"), press(Qt::Key_L, "l"); }, "qalpha" },
        { "Down", [&] { press(Qt::Key_Down); }, "qbeta" },
    };
    for (const Step& s : steps) {
        s.keys();
        EXPECT_EQ(shownFolder(), s.folder) << s.what;
        EXPECT_EQ(listed(), folders.value(s.folder)) << s.what;
    }
    // Add takes the files of the folder the keyboard reached.
    dialog.ShellList->selectAll();
    ASSERT_TRUE(dialog.AddBtn->isEnabled());
    dialog.AddBtn->click();
    EXPECT_EQ(dialog.files(), QStringList({ root.filePath("qbeta/three.rtf"), root.filePath("qbeta/two.txt") }));
    EXPECT_EQ(dialog.ShellList->count(), 0);
}

namespace
{
class ClassificationRunOfTheEngine : public vxtest::ProgramFixture
{
};
} // namespace

// The run read for a classification lists its cases in case order (the engine's list is in the text order
// of the numbers: 1, 10, 100, 101...), each with its own word count and class: the error review and a
// published model's examples follow that order.
TEST_F(ClassificationRunOfTheEngine, CasesComeInCaseOrderWithTheirOwnWordsAndClass)
{
    const QString package = copyProject(vxtest::fixture("crosstab/crosstab.qpj"), "crosstab.qpj");
    ASSERT_TRUE(OpenTheFile(vxtest::programProject(session), package))
        << dialogs.shownTexts().join(" / ").toStdString();
    session.project().TextVariables = QStringList { "SPEECH", "NOTES" };
    session.project().IndependentVariables = QStringList { "REGION", "PARTY" };
    OptionStore& o = session.optionStore();
    o.setValue("CategorizationActive", false);
    o.setValue("ExclusionActive", false);
    o.setValue("ForceInclude", true);
    o.setValue("MinStatF", true);
    o.setValue("MinStat", 1);
    o.setValue("MaxItems", false);
    ASSERT_TRUE(runAnalysis());

    for (const QString variable : { QStringLiteral("PARTY"), QStringLiteral("REGION") }) {
        SCOPED_TRACE(variable.toStdString());
        // What each case holds, from the crosstab's reading of the same run.
        const CrosstabRun crun = ReadCrosstabRun(session);
        CrosstabChoice choice;
        choice.kind = CrossKind::Variable;
        choice.first.list = int(session.project().IndependentVariables.indexOf(variable));
        CrosstabTable table;
        table.buildColumns(crun, choice);
        ASSERT_EQ(table.caseColumns().size(), crun.cases.size());
        QHash<int, std::pair<double, QString>> expected;
        std::vector<int> engineOrder;
        for (size_t i = 0; i < crun.cases.size(); ++i) {
            const int column = table.caseColumns()[i];
            expected.insert(crun.cases[i].record,
                { crun.cases[i].words, column >= 0 ? table.columns()[size_t(column)].key : QString() });
            engineOrder.push_back(crun.cases[i].record);
        }
        ASSERT_GE(engineOrder.size(), 150u);
        ASSERT_FALSE(std::is_sorted(engineOrder.begin(), engineOrder.end())) << "the engine's list is in text order";

        const ClassificationRun run = ReadClassificationRun(session, variable);
        ASSERT_EQ(run.caseNumbers.size(), engineOrder.size());
        ASSERT_EQ(run.caseWords.size(), engineOrder.size());
        ASSERT_EQ(run.caseClass.size(), engineOrder.size());
        std::vector<int> caseOrder = engineOrder;
        std::sort(caseOrder.begin(), caseOrder.end());
        EXPECT_EQ(run.caseNumbers, caseOrder);
        for (size_t i = 0; i < run.caseNumbers.size(); ++i) {
            const auto want = expected.value(run.caseNumbers[i]);
            EXPECT_EQ(run.caseWords[i], want.first) << "case " << run.caseNumbers[i];
            EXPECT_EQ(run.caseClass[i] >= 0 ? run.classValues[run.caseClass[i]] : QString(), want.second)
                << "case " << run.caseNumbers[i];
        }
    }
}
