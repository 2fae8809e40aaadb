// The classification window driven through its widgets: RUN on planted data prepares the feature grid,
// the class-by-feature matrix and the case records; a 10-fold validation equals scikit-learn refits on
// the same folds; selection, history, options and the variable list; and RUN, validation and the
// confusion page over the real analysis run of the sample project.
#include "classification/ui/ClassificationWindow.h"
#include "classification/ui/SelectFeaturesDialog.h"

#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/environment/ServiceSlot.h"
#include "common/settings/IniFile.h"
#include "common/ui/Chart.h"
#include "common/ui/ProgramWindows.h"
#include "common/ui/ScriptedDialogs.h"
#include "common/ui/StringGrid.h"
#include "common/ui/UserDialogs.h"
#include "crosstab/table/CrosstabTable.h"
#include "crosstab/ui/CrosstabLink.h"
#include "data/project/ProjectFiles.h"
#include "data/transform/Formula.h"
#include "engine/ZV_Common_Interface.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/AnalysisRun.h"
#include "engine/run/RunWindow.h"
#include "engine/wordlists/WordLists.h"
#include "mainwindow/EngineServices.h"
#include "mainwindow/MainState.h"
#include "mainwindow/ProgramSettings.h"

#include "ClassifyCheck.h"
#include "TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

using namespace vx;

namespace
{

// 60 cases of three parties over 12 words; each party uses its own four words more often.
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
    vx::ScopedService<vx::ProjectWindowHooks> neutralProjectHooks { vx::setProjectWindowHooks };
    vx::ScopedService<vx::RunWindow> neutralRunWindow { vx::setRunWindow };

protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        programState() = ProgramState {};
        projectState() = ProjectState {};
        projectState().IndependentVariables = QStringList { "PARTY", "YEAR" };
        scoped = std::make_unique<ScopedUserDialogs>(dialogs);
        planted = plant();
        window = std::make_unique<ClassificationWindow>();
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
        formulaRandom().clock = [] { return 20261214u; };
    }
    void TearDown() override
    {
        window.reset();
        formulaRandom().clock = nullptr;
        scoped.reset();
        projectState() = ProjectState {};
        programState() = ProgramState {};
    }

    void run()
    {
        window->ResetList();
        ASSERT_EQ(window->Criteria->currentText(), "PARTY");
        ASSERT_TRUE(window->RunBtn->isEnabled());
        window->RunBtn->click();
        ASSERT_TRUE(window->dataPrepared()) << dialogs.shownTexts().join(" / ").toStdString();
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
    const DoubleMatrix& m = window->featureClassMatrix();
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
    ASSERT_EQ(window->caseRecords().size(), 60u);
    EXPECT_EQ(window->caseRecords()[0].classValue, "1");
    EXPECT_EQ(window->caseRecords()[1].classValue, "2");
    EXPECT_DOUBLE_EQ(window->caseRecords()[0].engineTotal, -1.0);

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
    EXPECT_EQ(window->caseRecords().size(), 60u);
}

// The 10-fold validation of naive Bayes on case occurrence: the confusion counts, the correct count and
// the averages equal those of MultinomialNB refitted without each fold (the folds drawn as the program's
// generator draws them from its seed).
TEST_F(ClassificationWindowTest, TenFoldValidationEqualsRefitsOnTheSameFolds)
{
    run();
    window->CrossvalidationMethod->setCurrentIndex(2);
    window->LearnBtn->click();
    const ValidationTally& t = window->tally();
    EXPECT_EQ(t.correct + t.incorrect, 60);
    const ConfusionCounts& c = window->confusion();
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
    sc["precision"] = window->measures().averagePrecision;
    sc["recall"] = window->measures().averageRecall;
    QJsonObject data;
    data["validation"] = QJsonArray { sc };
    EXPECT_EQ(classifytest::runCheck(data), QStringLiteral("OK"));

    // The confusion page: labels, the total of all counted cases, the averages in the corner.
    StringGrid& m = *window->ConfusionMatrix;
    EXPECT_EQ(m.cell(0, 0), "Actual");
    EXPECT_EQ(m.cell(1, 1), "Dem");
    EXPECT_EQ(m.cell(0, 4), "Whig");
    EXPECT_EQ(m.cell(4, 5), "60");
    EXPECT_TRUE(m.cell(5, 5).startsWith(QLocale().toString(window->measures().averagePrecision, 'f', 4)));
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
    EXPECT_EQ(window->selectionDescription(), "Max Chi²-O");
    // A hand-ticked second word marks the selection as edited.
    window->FeatureGridCheckBoxClick(other);
    EXPECT_EQ(window->SelectionLabel->text(), "Selection: 2 of 12 features");

    window->ClassificationMethodList->setCurrentIndex(1);
    window->NbKNN->setValue(5);
    window->CrossvalidationMethod->setCurrentIndex(0);
    window->LearnBtn->click();
    EXPECT_EQ(window->tally().correct + window->tally().incorrect, 60);
    EXPECT_EQ(window->knn().k(), 5);
    EXPECT_EQ(window->HGrid->cell(0, 1), "kNN-5");
    EXPECT_EQ(window->HGrid->cell(2, 1), "2");
    EXPECT_EQ(window->HGrid->cell(3, 1), "Max Chi²-O *");
    // A second validation appends its row; the selection alone changed: the model is reused.
    window->Selectall1Click();
    EXPECT_FALSE(window->relearnNeeded());
    window->LearnBtn->click();
    EXPECT_EQ(window->HGrid->rowCount(), 3);
    EXPECT_EQ(window->HGrid->cell(3, 2), "All");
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
    projectState().ProjectOptionsFile = options;
    run();
    window->BaseStat->setCurrentIndex(1);
    window->BaseStatChange();
    window->isIDF->setCurrentIndex(2);
    window->SaveOptions();
    const IniFile ini(options);
    EXPECT_EQ(ini.readInteger("Verbarix", "Classifier base", -1), 1);
    EXPECT_EQ(ini.readInteger("Verbarix", "Feature Weighting", -1), 2);
    ClassificationWindow second;
    second.LoadOptions();
    EXPECT_EQ(second.BaseStat->currentIndex(), 1);
    EXPECT_EQ(second.isIDF->currentIndex(), 2);

    // Chi-square weights: the displayed global chi-square over the largest one, the same array every
    // vector is weighted by.
    const auto& stats = window->featureStats();
    double largest = 0;
    for (const FeatureStat& s : stats)
        largest = std::max(largest, s.globalChi2);
    ASSERT_EQ(window->weights().size(), stats.size());
    for (size_t i = 0; i < stats.size(); ++i)
        EXPECT_NEAR(window->weights()[i], RoundAsShown(stats[i].globalChi2, 2) / largest, 1e-12);
    EXPECT_TRUE(window->relearnNeeded());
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
    vx::ScopedService<vx::ProjectWindowHooks> neutralProjectHooks { vx::setProjectWindowHooks };
    vx::ScopedService<vx::RunWindow> neutralRunWindow { vx::setRunWindow };
    const QString sample = vxtest::binaryPath(QStringLiteral("sample/sample.qpj"));
    if (!QFile::exists(sample))
        GTEST_SKIP() << "the sample project is not built (scripts/make_sample.sh)";
    QTemporaryDir dir;
    ASSERT_TRUE(LoadEngineLibrary(true));
    QLocale::setDefault(QLocale::c());
    programState() = ProgramState {};
    projectState() = ProjectState {};
    ResetMainState();
    mainOptions().reset();
    vxtest::useProgramFoldersIn(dir.path());
    ScriptedDialogs dialogs;
    ScopedUserDialogs scoped(dialogs);
    auto services = std::make_unique<MainServices>();
    const QString package = dir.filePath("sample.qpj");
    ASSERT_TRUE(QFile::copy(sample, package));
    ASSERT_TRUE(OpenTheFile(package));
    projectState().TextVariables = QStringList { "SPEECH" };
    projectState().IndependentVariables = QStringList { "PARTY" };
    OptionStore& o = mainOptions();
    o.setValue("CategorizationActive", false);
    o.setValue("ExclusionActive", false);
    o.setValue("ForceInclude", true);
    o.setValue("MinStatF", true);
    o.setValue("MinStat", 1);
    o.setValue("MaxItems", true);
    o.setValue("NMaxItem", 200);
    RunAnalysis();
    ASSERT_EQ(IncludedList().count(), 200);
    {
        ClassificationWindow window;
        window.resize(1200, 800);
        window.ResetList();
        window.RunBtn->click();
        ASSERT_TRUE(window.dataPrepared()) << dialogs.shownTexts().join(" / ").toStdString();
        const ClassificationRun& run = window.runData();
        EXPECT_EQ(run.features.size(), 200);
        EXPECT_EQ(int(window.caseRecords().size()), lastRun().ProcessedCaseCount);
        EXPECT_GE(run.classValues.size(), 2);

        // The crosstab's case-occurrence table of the same words by PARTY.
        const CrosstabRun crun = ReadCrosstabRun();
        CrosstabChoice choice;
        choice.kind = CrossKind::Variable;
        choice.what = CrossWhat::CaseOccurrence;
        choice.first.list = 0;
        CrosstabTable table;
        table.buildColumns(crun, choice);
        EngineCrosstabSource source(crun);
        ASSERT_TRUE(table.count(crun, source));
        const DoubleMatrix& m = window.featureClassMatrix();
        ASSERT_EQ(m.columnCount(), table.columnCount());
        for (int r = 1; r <= m.rowCount(); ++r)
            for (int c = 1; c <= m.columnCount(); ++c)
                EXPECT_EQ(m.Get(r, c), table.counts().Get(r, c)) << r << " " << c;

        formulaRandom().clock = [] { return 777u; };
        window.CrossvalidationMethod->setCurrentIndex(2);
        window.LearnBtn->click();
        formulaRandom().clock = nullptr;
        const ValidationTally& t = window.tally();
        EXPECT_EQ(t.correct + t.incorrect, lastRun().ProcessedCaseCount);
        const ConfusionCounts& c = window.confusion();
        const int n = c.n;
        EXPECT_EQ(window.ConfusionMatrix->cell(n + 1, n + 2), QString::number(c.at(n, n)));
        for (const CaseRecord& r : window.caseRecords())
            EXPECT_GT(r.engineTotal, 0) << r.caseNumber;

        // The same validation by scikit-learn: the engine's counts of each case, its party, its fold.
        const auto frequencies = EngineCaseFrequencies(run.features);
        std::vector<std::vector<double>> x;
        QJsonArray y, folds;
        quint32 seed = 777u;
        for (const CaseRecord& r : window.caseRecords()) {
            std::vector<double> f = frequencies(r.caseNumber);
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
        sc["precision"] = window.measures().averagePrecision;
        sc["recall"] = window.measures().averageRecall;
        QJsonObject data;
        data["validation"] = QJsonArray { sc };
        EXPECT_EQ(classifytest::runCheck(data), QStringLiteral("OK"));
    }
    CloseThefile();
    services.reset();
    programState() = ProgramState {};
    projectState() = ProjectState {};
    ResetMainState();
    mainOptions().reset();
}
