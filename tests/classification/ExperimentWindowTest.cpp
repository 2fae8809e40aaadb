// The experiment window over planted data: rows added from its controls and by the option permutation,
// run through the classification window's own validation (each feature count a history row equal to
// the same validation run by hand, "(15)" setting k), skipped once executed, saved as ".wxp" and loaded
// again with the same rows and column widths; and the history page: the class shown, the chart,
// restoring a row's settings and deleting rows.
#include "classification/ui/ExperimentWindow.h"
#include "classification/ui/ClassificationExperiments.h"
#include "classification/ui/ClassificationHistory.h"
#include "classification/ui/ClassificationOutput.h"
#include "classification/ui/ClassificationWindow.h"
#include "classification/ui/SelectFeaturesDialog.h"
#include "engine/run/ProgramSession.h"

#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/environment/ServiceSlot.h"
#include "common/ui/Chart.h"
#include "common/ui/ProgramWindows.h"
#include "common/ui/StringGrid.h"
#include "common/userio/ScriptedDialogs.h"
#include "common/userio/UserDialogs.h"
#include "crosstab/ui/ChartDialogs.h"
#include "data/project/ProjectFiles.h"
#include "data/transform/Formula.h"
#include "engine/run/RunWindow.h"
#include "mainwindow/MainState.h"
#include "mainwindow/Services.h"

#include "TestSupport.h"
#include "engine/run/Session.h"

#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <random>

using namespace vx;

namespace
{

// 60 cases of three classes over 12 words; each class uses its own four words more often.
ClassificationRun plantedRun(std::vector<std::vector<double>>& counts)
{
    // The seed is fixed, so a given standard library draws the same counts each time. The figures
    // poisson_distribution yields are not fixed by the C++ standard, so the tests compare runs
    // with each other and expect no particular accuracy.
    std::mt19937 gen(7);
    ClassificationRun r;
    const int features = 12;
    // Padded to two digits, w01 to w12, so that sorting by text keeps the numeric order.
    for (int f = 0; f < features; ++f)
        r.features << QStringLiteral("w%1").arg(f + 1, 2, 10, QLatin1Char('0'));
    // The totals start at zero and are summed from the same rows that go into counts, so the run
    // and the frequencies served later agree.
    r.featureTotals.assign(features, 0.0);
    r.featureCases.assign(features, 0.0);
    r.classValues = QStringList { "1", "2", "3" };
    r.classLabels = QStringList { "A", "B", "C" };
    r.classCases.assign(3, 0.0);
    r.classWords.assign(3, 0.0);
    for (int i = 0; i < 60; ++i) {
        // The classes take turns, which gives 20 cases each.
        const int c = i % 3;
        std::vector<double> row(features, 0.0);
        // Ten words outside the features keep a case's word total above zero even when its 12
        // counts are all 0. They also enter classWords and totalWords.
        double words = 10;
        for (int f = 0; f < features; ++f) {
            // Integer division gives class 0 the features 0 to 3, class 1 the features 4 to 7 and
            // class 2 the features 8 to 11. The expected feature words per case are 4 * 1.4 + 8 *
            // 0.6 = 10.4.
            std::poisson_distribution<int> pois(f / 4 == c ? 1.4 : 0.6);
            row[size_t(f)] = pois(gen);
            words += row[size_t(f)];
            r.featureTotals[size_t(f)] += row[size_t(f)];
            // Cases are counted here, not occurrences: a count of 3 adds 3 to featureTotals but 1
            // to featureCases.
            r.featureCases[size_t(f)] += row[size_t(f)] > 0 ? 1 : 0;
        }
        counts.push_back(row);
        // Case numbers start at 1 while counts and caseWords start at 0; the frequency source in
        // SetUp subtracts the 1 again.
        r.caseNumbers.push_back(i + 1);
        r.caseWords.push_back(words);
        r.caseClass.push_back(c);
        r.classCases[size_t(c)] += 1;
        r.classWords[size_t(c)] += words;
        r.totalWords += words;
    }
    r.processedCases = 60;
    return r;
}

// Builds a classification window whose data readers and dialogs are replaced by functions over the
// planted run, so a test works it by setting controls and clicking. Members are built in the order
// declared: session has to stand before runner, whose initializer asks it for its results.
class ExperimentWindowTest : public ::testing::Test
{
    vx::ScopedService<vx::ProgramWindows> neutralWindows { vx::setProgramWindows };

protected:
    // The test's own program objects, as main makes them.
    vx::ProgramSession session;
    vx::MainState mainState;
    // The window's analysis run: the project here is never stale, and the neutral run finds nothing.
    vx::NeutralAnalysisRunner runner { session.results() };

    // The order matters: clean program state, the scripted dialogs, the planted data, the window,
    // its replaced functions, and only then the click on RUN that uses them.
    void SetUp() override
    {
        session.program() = ProgramState {};
        session.project() = ProjectState {};
        session.project().IndependentVariables = QStringList { "PARTY" };
        scoped = std::make_unique<ScopedUserDialogs>(dialogs);
        // plantedRun appends to counts, so they must be empty here. They are, because GoogleTest
        // makes a new fixture for each test.
        run_ = plantedRun(counts);
        window = std::make_unique<ClassificationWindow>(session, mainState, runner);
        window->resize(1200, 800);
        // Hands out a copy of the planted run whatever is asked for, so a second RUN in the same
        // test starts from the same data.
        window->readRun = [this](const QString&) { return run_; };
        // Returns a reader that gives, for one case, its 12 counts followed by its word total as a
        // 13th value. Case 1 reads counts[0]. The requested names are ignored, so the row keeps
        // its full width.
        window->frequencySource = [this](const QStringList&) {
            return [this](int caseNumber) {
                std::vector<double> row = counts[size_t(caseNumber - 1)];
                row.push_back(run_.caseWords[size_t(caseNumber - 1)]);
                return row;
            };
        };
        window->caseText = [](int) { return QString(); };
        window->documentText = [](int) { return QString(); };
        // No dialog is really shown: each one passed here goes to the test's answer, looked up at
        // the moment of the call, so a test can change it between clicks. Without an answer the
        // dialog counts as cancelled.
        window->execDialog = [this](QDialog& d) { return answer ? answer(d) : int(QDialog::Rejected); };
        // A constant in place of the time, so that what depends on this clock repeats from one run
        // to the next.
        session.formulaRandom().clock = [] { return 4242u; };
        window->ResetList();
        window->RunBtn->click();
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on a
        // prepared window.
        ASSERT_TRUE(window->state().prepared);
    }
    void TearDown() override
    {
        // The window goes first, while the data its functions reach through this and the scripted
        // dialogs are still there.
        window.reset();
        session.formulaRandom().clock = nullptr;
        scoped.reset();
        session.project() = ProjectState {};
        session.program() = ProgramState {};
    }

    // The number of validations in the history. An empty history still has its header and one
    // blank row, so two rows with a blank first cell count as 0; otherwise the header is taken
    // off, and 4 grid rows give 3.
    int historyRows() const
    {
        const StringGrid& h = *window->HGrid;
        return h.rowCount() == 2 && h.cell(0, 1).isEmpty() ? 0 : h.rowCount() - 1;
    }
    // The 12 cells of a history row; row 0 is the header. Columns 0 to 4 hold the settings, 5 to 9
    // the figures and 11 the details by class, from which the figures of a single class are taken.
    QStringList historyRow(int row) const
    {
        QStringList out;
        for (int c = 0; c < 12; ++c)
            out << window->HGrid->cell(c, row);
        return out;
    }

    std::vector<std::vector<double>> counts;
    ClassificationRun run_;
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<ScopedUserDialogs> scoped;
    std::unique_ptr<ClassificationWindow> window;
    // The lambda a test puts here may refer to its local variables, which are gone when TearDown
    // starts, so it must not be called after the test body has ended.
    std::function<int(QDialog&)> answer;
};

} // namespace

// Goes through the life of a table in one sequence: the settings taken over on opening, two rows
// added and run, the same validation by hand, a repeated run, saving, loading and emptying. Later
// steps count on the history rows left by earlier ones.
TEST_F(ExperimentWindowTest, RowsRunAsValidationsAndTheTableReloads)
{
    window->ClassificationMethodList->setCurrentIndex(1);
    window->NbKNN->setValue(30);
    window->LearnUsing->setCurrentIndex(1);
    window->CrossvalidationMethod->setCurrentIndex(2);
    // Counts only dialogs that are experiment windows: the cast gives null for another type, and
    // the comparison then adds 0.
    int shown = 0;
    answer = [&](QDialog& d) {
        shown += qobject_cast<ExperimentWindow*>(&d) != nullptr;
        return int(QDialog::Rejected);
    };
    window->ExperimentBtn->click();
    ASSERT_EQ(shown, 1);
    // The window object outlives the cancelled dialog, so the test goes on working its controls
    // through this reference.
    ExperimentWindow& e = *window->experiments().experimentWindow();
    EXPECT_EQ(e.Method->currentIndex(), 1);
    EXPECT_EQ(e.NbK->value(), 30);
    EXPECT_EQ(e.LearnUsing->currentIndex(), 1);
    EXPECT_EQ(e.Validation->currentText(), "10 folds crossvalidation");
    EXPECT_FALSE(e.RunBtn->isEnabled());

    // Naive Bayes for 4 and 8 features (4 repeated), leave one out; kNN with k 15 for 12, 10 folds.
    e.Method->setCurrentIndex(0);
    e.LearnUsing->setCurrentIndex(0);
    e.Statistic->setCurrentIndex(0);
    e.Optimization->setChecked(false);
    // The repeated 4 stays in the row's text but is run once: the row gives two validations, for 4
    // and for 8 features.
    e.Samples->setText("4 8 4");
    e.Validation->setCurrentIndex(0);
    e.AddBtn->click();
    e.Method->setCurrentIndex(1);
    // This k becomes part of the method's text, "(15)", and the run reads it from there.
    e.NbK->setValue(15);
    e.Weighting->setCurrentIndex(1);
    e.Samples->setText("12");
    e.Validation->setCurrentIndex(2);
    e.AddBtn->click();
    ASSERT_EQ(e.dataRowCount(), 2);
    EXPECT_EQ(e.rowTexts(1).mid(0, 6),
        QStringList({ "Naive Bayes", "Case occurrence", "4 8 4", "Chi²-O", "Leave one out", "" }));
    EXPECT_EQ(e.rowTexts(2).mid(0, 5),
        QStringList(
            { "K-Nearest Neighbour (15)", "Case occurrence x IDF", "12", "Chi²-O", "10 folds crossvalidation" }));
    EXPECT_TRUE(e.RunBtn->isEnabled());
    // Set to another value before the run, so that the 15 found afterwards can only have come from
    // the row.
    window->NbKNN->setValue(3);
    e.ShowElapsedColumn();
    e.RunBtn->click();

    // The click returns when the experiment is over, so the results can be read at once: two
    // validations from the first row and one from the second.
    ASSERT_EQ(historyRows(), 3) << "4 and 8 features, then 12";
    EXPECT_EQ(historyRow(1).mid(0, 5), QStringList({ "Naive Bayes", "Occur", "4", "Chi²-O", "Leave one out" }));
    EXPECT_EQ(historyRow(2).mid(0, 5), QStringList({ "Naive Bayes", "Occur", "8", "Chi²-O", "Leave one out" }));
    EXPECT_EQ(
        historyRow(3).mid(0, 5), QStringList({ "kNN-15", "Occur x idf", "12", "Chi²-O", "10 folds crossvalidation" }));
    EXPECT_EQ(window->NbKNN->value(), 15);
    EXPECT_EQ(window->knn().k(), 15);
    EXPECT_EQ(e.HGrid->cell(ExpExecuted, 1), "Yes");
    EXPECT_EQ(e.HGrid->cell(ExpExecuted, 2), "Yes");
    EXPECT_TRUE(e.HGrid->cell(ExpElapsed, 2).endsWith('s'));
    EXPECT_FALSE(e.running());
    EXPECT_FALSE(window->experiments().experimentRunning());
    // The window was never shown, so isVisible() would be false for both buttons. isVisibleTo()
    // tells whether a button would appear if its window did.
    EXPECT_TRUE(e.RunBtn->isVisibleTo(&e));
    EXPECT_FALSE(e.StopBtn->isVisibleTo(&e));
    EXPECT_EQ(window->ErrorGrid->cell(0, 0), "") << "no error review while an experiment runs";
    // One line per setting, not per row: the naive Bayes runs with 4 and 8 features share a line,
    // and kNN has the other.
    EXPECT_EQ(window->HistoryChart->seriesCount(), 2);

    // Ctrl+E opens the history chart's options: the pages of a line chart, whose changes reach the chart.
    QStringList pages;
    answer = [&](QDialog& d) {
        auto* options = qobject_cast<ChartOptionsDialog*>(&d);
        EXPECT_NE(options, nullptr);
        // An ASSERT macro returns without a value and cannot stand in a lambda that returns int,
        // hence the EXPECT and this return by hand.
        if (!options)
            return int(QDialog::Rejected);
        // If the tabs are not found, pages stays empty and the comparison after the dialog fails.
        if (auto* tabs = options->findChild<QTabWidget*>(QStringLiteral("PageControl")))
            for (int i = 0; i < tabs->count(); ++i)
                pages << tabs->tabText(i);
        options->topTitle()->setPlainText(QStringLiteral("Runs of the experiment"));
        options->maximum()->setValue(0.8);
        options->legendPosition(3)->setChecked(true);
        options->labelDistance(1)->setValue(3);
        return int(QDialog::Accepted);
    };
    // The shortcut is looked up by its key and its signal sent directly, because a window that is
    // not shown gets no key presses. The flag proves that a shortcut with this key was found.
    bool editorKey = false;
    for (QShortcut* s : e.findChildren<QShortcut*>())
        if (s->key() == QKeySequence(Qt::CTRL | Qt::Key_E)) {
            editorKey = true;
            emit s->activated();
        }
    EXPECT_TRUE(editorKey);
    EXPECT_EQ(pages, QStringList({ "Left Axis", "Titles", "Legend", "Labels" }));
    EXPECT_EQ(window->HistoryChart->titleText(), "Runs of the experiment");
    auto* left = qobject_cast<QValueAxis*>(window->HistoryChart->axes().axis(Chart::Axis::Left));
    ASSERT_NE(left, nullptr);
    EXPECT_DOUBLE_EQ(left->max(), 0.8);
    EXPECT_EQ(window->HistoryChart->chart()->legend()->alignment(), Qt::AlignBottom);
    EXPECT_EQ(window->HistoryChart->axes().labelDistance(Chart::Axis::Bottom), 3);

    // The same validation by hand gives the same row.
    window->ClassificationMethodList->setCurrentIndex(0);
    // The experiment's last row used IDF and 10 folds, so weighting and validation are both set
    // back to those of history row 2.
    window->isIDF->setCurrentIndex(0);
    window->CrossvalidationMethod->setCurrentIndex(0);
    // The same selection as in row 2: 8 features by the first statistic, without the optimization.
    answer = [](QDialog& d) {
        auto* s = qobject_cast<SelectFeaturesDialog*>(&d);
        s->SelectRadio->setChecked(true);
        s->NBFeatures->setValue(8);
        s->OnStat->setCurrentIndex(0);
        s->isCycle2->setChecked(false);
        return int(QDialog::Accepted);
    };
    window->SelectBtn->click();
    window->LearnBtn->click();
    ASSERT_EQ(historyRows(), 4);
    // The first ten columns cover the settings and the figures, and column 11 the details by
    // class. Column 10 is left out of the comparison.
    EXPECT_EQ(historyRow(4).mid(0, 10), historyRow(2).mid(0, 10));
    EXPECT_EQ(historyRow(4).value(11), historyRow(2).value(11));

    // Executed rows are not run again until their cell is emptied.
    e.RunBtn->click();
    // Both rows say "Yes", so this click adds nothing to the history.
    EXPECT_EQ(historyRows(), 4);
    e.HGrid->selectGridRow(2);
    // Only the selected row, the kNN one, is emptied, so the next click adds one validation: 4
    // rows become 5.
    e.ResetExecuted();
    EXPECT_EQ(e.HGrid->cell(ExpExecuted, 2), "");
    e.RunBtn->click();
    EXPECT_EQ(historyRows(), 5);
    EXPECT_EQ(historyRow(5).value(0), "kNN-15");

    // Saved and loaded again: the same rows and column widths.
    e.HGrid->setColWidth(1, 217);
    e.HGrid->setColWidth(4, 99);
    const QString file = dir.filePath("runs.wxp");
    QString folderAsked;
    // The answer is "runs" without an extension, while the test looks for runs.wxp: saving has to
    // add it.
    e.chooseFile = [&](bool save, const QString& caption, const QString& filter, const QString& folder) {
        EXPECT_TRUE(save);
        EXPECT_EQ(caption, "Save analysis table");
        EXPECT_EQ(filter, "Experiment table (*.wxp)");
        folderAsked = folder;
        return dir.filePath("runs");
    };
    session.program().ModelsFolder = dir.path() + "/Models";
    e.SaveBtn->click();
    EXPECT_EQ(folderAsked, dir.path() + "/Models");
    ASSERT_TRUE(QFile::exists(file));
    // A second window over the same experiments, with a table of its own, so what it shows after
    // loading comes from the file.
    ExperimentWindow fresh(window->experiments());
    fresh.chooseFile = [&](bool save, const QString&, const QString&, const QString& folder) {
        EXPECT_FALSE(save);
        folderAsked = folder;
        return file;
    };
    fresh.LoadBtn->click();
    // The sizes are asserted first because the loops below index the new grid by the old one's
    // rows and columns.
    ASSERT_EQ(fresh.HGrid->colCount(), e.HGrid->colCount());
    ASSERT_EQ(fresh.HGrid->rowCount(), e.HGrid->rowCount());
    // Starts at 0, so the header texts are compared too.
    for (int r = 0; r < e.HGrid->rowCount(); ++r)
        EXPECT_EQ(fresh.rowTexts(r), e.rowTexts(r)) << r;
    for (int c = 0; c < e.HGrid->colCount(); ++c)
        EXPECT_EQ(fresh.HGrid->colWidth(c), e.HGrid->colWidth(c)) << c;
    // Comparing the two grids would also succeed if neither had taken the new width; the literal
    // value rules that out.
    EXPECT_EQ(fresh.HGrid->colWidth(1), 217);

    // A file that is no table is refused and the table stays.
    QFile bad(dir.filePath("bad.wxp"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a table\n");
    // Closed before loading, so that the text is on disk and not still in the buffer.
    bad.close();
    QString error;
    EXPECT_FALSE(fresh.LoadTable(bad.fileName(), &error));
    EXPECT_EQ(fresh.dataRowCount(), 2);

    // Deleting every row leaves one empty row; RUN empties the table too.
    fresh.DeleteBtnClick(true);
    EXPECT_EQ(fresh.dataRowCount(), 0);
    // As in the history, no data still means two grid rows: the header and a blank one.
    EXPECT_EQ(fresh.HGrid->rowCount(), 2);
    EXPECT_FALSE(fresh.RunBtn->isEnabled());
    window->RunBtn->click();
    EXPECT_EQ(e.dataRowCount(), 0);
    EXPECT_EQ(historyRows(), 0);
}

// Overwrites the list texts as a translation would, then checks that positions, not the shown
// texts, decide what goes into the table, the file and the history.
TEST_F(ExperimentWindowTest, TablesHoldTheSameTextsWhateverLanguageTheListsShow)
{
    // The lists as a French interface shows them; the tables, the saved table and the history keep one
    // language, so that a table saved in one language runs in another.
    const QStringList validations { "Validation par exclusion individuelle (leave-one-out)",
        "Validation croisée à 20 blocs", "Validation croisée à 10 blocs", "Validation croisée à 5 blocs",
        "Données externes" };
    for (int i = 0; i < int(validations.size()); ++i)
        window->CrossvalidationMethod->setItemText(i, validations[i]);
    window->ClassificationMethodList->setItemText(0, "Bayes naïf");
    window->CrossvalidationMethod->setCurrentIndex(2);
    answer = [](QDialog&) { return int(QDialog::Rejected); };
    window->ExperimentBtn->click();
    ExperimentWindow& e = *window->experiments().experimentWindow();
    // The experiment window takes its validation texts from the classification window's list, so
    // here it shows French while the row added below stays English.
    EXPECT_EQ(e.Validation->currentText(), validations[2]);
    // The method and base lists are the experiment window's own, so they are changed separately,
    // once it has opened.
    e.Method->setItemText(0, "Bayes naïf");
    e.Method->setCurrentIndex(0);
    e.LearnUsing->setItemText(0, "Présence dans le cas");
    e.LearnUsing->setCurrentIndex(0);
    e.Statistic->setCurrentIndex(0);
    e.Optimization->setChecked(false);
    e.Samples->setText("4");
    e.AddBtn->click();
    const QStringList row { "Naive Bayes", "Case occurrence", "4", "Chi²-O", "10 folds crossvalidation" };
    EXPECT_EQ(e.rowTexts(1).mid(0, 5), row);
    QString error;
    const QString file = dir.filePath("table.wxp");
    ASSERT_TRUE(e.SaveTable(file, &error)) << error.toStdString();
    const QString saved = QString::fromUtf8(vxtest::readFile(file));
    // The whole file is searched, so a translated text would be found in whatever cell it had
    // slipped into.
    EXPECT_TRUE(saved.contains("10 folds crossvalidation"));
    EXPECT_FALSE(saved.contains(QString::fromUtf8("croisée")));

    // The row runs the validation it names, and the history says it untranslated.
    e.RunBtn->click();
    ASSERT_EQ(historyRows(), 1);
    EXPECT_EQ(
        historyRow(1).mid(0, 5), QStringList({ "Naive Bayes", "Occur", "4", "Chi²-O", "10 folds crossvalidation" }));
    EXPECT_EQ(window->CrossvalidationMethod->currentIndex(), 2);
}

// Adds rows through the permutation dialog: the settings are the product of the boxes checked in
// each group, while method, k, sample sizes and validation come from the experiment window's
// controls.
TEST_F(ExperimentWindowTest, PermutationAddsEveryCombination)
{
    // The window is used without being opened from the classification window, which is why its
    // validation list has to be filled here.
    ExperimentWindow& e = *window->experiments().experimentWindow();
    e.Method->setCurrentIndex(1);
    e.NbK->setValue(9);
    e.Samples->setText("5 10");
    // The validation list as the classification window fills it; the rows name the method chosen.
    e.Validation->addItems({ "Leave one out", "20 folds crossvalidation", "10 folds crossvalidation",
        "5 folds crossvalidation", "External data" });
    e.Validation->setCurrentIndex(3);
    QString captionAfterAll;
    answer = [&](QDialog& d) {
        auto* p = qobject_cast<PermuteDialog*>(&d);
        EXPECT_NE(p, nullptr);
        EXPECT_FALSE(p->OkBtn->isEnabled());
        p->CheckAll();
        captionAfterAll = p->windowTitle();
        // The groups are listed by address, so the loop clears the dialog's own boxes. The clicks
        // that follow then start from nothing checked.
        for (auto* g : { &p->Statistics, &p->Base, &p->Optimization, &p->LearnUsing, &p->Weighting })
            for (QCheckBox* c : *g)
                c->setChecked(false);
        // click() sends the signals a user's click sends, whereas setChecked() sends no clicked
        // signal. One box in each group and two in Base give 1 * 2 * 1 * 1 * 1 = 2 settings.
        p->Statistics[1]->click();
        p->Base[0]->click();
        p->Base[2]->click();
        p->Optimization[0]->click();
        p->LearnUsing[1]->click();
        p->Weighting[0]->click();
        EXPECT_EQ(p->windowTitle(), "Option permutation (2 settings)");
        // A second weighting doubles the product: 2 * 2 = 4.
        p->Weighting[3]->click();
        EXPECT_EQ(p->windowTitle(), "Option permutation (4 settings)");
        EXPECT_TRUE(p->OkBtn->isEnabled());
        return int(QDialog::Accepted);
    };
    e.PermuteBtn->click();
    EXPECT_EQ(captionAfterAll, "Option permutation (144 settings)");
    ASSERT_EQ(e.dataRowCount(), 4);
    // The order of the rows is part of the test: the weighting changes fastest, and the base only
    // after both weightings have been used.
    const QStringList expected[] {
        { "K-Nearest Neighbour (9)", "Keyword frequency", "5 10", "Max Chi²-O (opt)", "5 folds crossvalidation" },
        { "K-Nearest Neighbour (9)", "Keyword frequency x MAX", "5 10", "Max Chi²-O (opt)", "5 folds crossvalidation" },
        { "K-Nearest Neighbour (9)", "Keyword frequency", "5 10", "Max Chi²-W (opt)", "5 folds crossvalidation" },
        { "K-Nearest Neighbour (9)", "Keyword frequency x MAX", "5 10", "Max Chi²-W (opt)", "5 folds crossvalidation" },
    };
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(e.rowTexts(r + 1).mid(0, 5), expected[r]) << r;
}

// Three validations with different settings feed the later steps. Row 2, kNN-7 with 6 features, is
// the one whose class figures are shown, whose settings are restored and which is then run again.
TEST_F(ExperimentWindowTest, HistoryClassChartRestoreAndDelete)
{
    // Three validations: naive Bayes leave one out on all features, kNN-7 with 6 by max chi-square, 10 folds.
    window->CrossvalidationMethod->setCurrentIndex(0);
    window->LearnBtn->click();
    answer = [](QDialog& d) {
        auto* s = qobject_cast<SelectFeaturesDialog*>(&d);
        s->SelectRadio->setChecked(true);
        s->NBFeatures->setValue(6);
        s->OnStat->setCurrentIndex(1);
        s->isCycle2->setChecked(true);
        return int(QDialog::Accepted);
    };
    window->SelectBtn->click();
    window->BaseStat->setCurrentIndex(1);
    // The handler is called by hand, since setting the index from code does not send the activated
    // signal that a user's choice would.
    window->BaseStatChange();
    window->ClassificationMethodList->setCurrentIndex(1);
    window->NbKNN->setValue(7);
    window->LearnUsing->setCurrentIndex(2);
    window->isIDF->setCurrentIndex(2);
    window->CrossvalidationMethod->setCurrentIndex(2);
    window->LearnBtn->click();
    // The third run keeps the kNN settings but takes all 12 features again, which makes it a third
    // setting and a third line in the chart.
    window->selectAllFeatures();
    window->LearnBtn->click();
    ASSERT_EQ(historyRows(), 3);
    EXPECT_EQ(historyRow(2).mid(0, 5),
        QStringList({ "kNN-7", "% Words x chi", "6", "Max Chi²-F opt", "10 folds crossvalidation" }));

    // The class shown: columns 5 to 9 from the class's details field.
    ASSERT_EQ(window->ShowClass->count(), 4);
    // Entry 0 stands for all classes together, so the three classes begin at 1 and B is entry 2.
    EXPECT_EQ(window->ShowClass->itemText(2), "B");
    // Kept as shown, to check that switching to a class and back restores the same texts.
    const QStringList all = historyRow(2).mid(5, 5);
    window->ShowClass->setCurrentIndex(2);
    window->history().ShowClassChange();
    const QStringList b = DetailsColumns(window->HGrid->cell(11, 2), 2);
    // The grid shows figures in the locale's format and the details field has them with a point,
    // so each side is read by its own rule. Only three of the five columns have a value for a
    // single class; column 8 is blank.
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(QLocale().toDouble(window->HGrid->cell(5 + c, 2)), b[c].toDouble(), 1e-9) << c;
    EXPECT_EQ(window->HGrid->cell(8, 2), "");
    window->ShowClass->setCurrentIndex(0);
    window->history().ShowClassChange();
    EXPECT_EQ(historyRow(2).mid(5, 5), all);

    // The chart: one line per setting; by a measure the bottom axis is that measure.
    window->Notebook->setCurrentIndex(3);
    EXPECT_EQ(window->HistoryChart->seriesCount(), 3);
    EXPECT_EQ(window->HistoryChart->axes().title(Chart::Axis::Bottom), "Number of features");
    // Entry 4 is F1, as the left axis title confirms below. F1 is then missing from the second
    // list, so that a measure is not plotted against itself.
    window->PlotWhat->setCurrentIndex(4);
    window->history().PlotWhatChange();
    EXPECT_EQ(window->PlotWhat2->count(), 5);
    EXPECT_EQ(window->PlotWhat2->findText("F1"), -1);
    // Looked up by its text, because leaving a measure out of the list moves the positions of
    // those after it.
    window->PlotWhat2->setCurrentIndex(window->PlotWhat2->findText("Precision"));
    window->history().UpdateChart();
    EXPECT_EQ(window->HistoryChart->axes().title(Chart::Axis::Bottom), "Precision");
    EXPECT_EQ(window->HistoryChart->axes().title(Chart::Axis::Left), "F1");

    // A double click restores the row's settings, re-selects its features and asks for relearning.
    window->ClassificationMethodList->setCurrentIndex(0);
    // The settings are moved away from those of row 2 first, so that finding them again shows that
    // the double click restored them.
    window->LearnUsing->setCurrentIndex(0);
    window->isIDF->setCurrentIndex(0);
    window->CrossvalidationMethod->setCurrentIndex(0);
    window->BaseStat->setCurrentIndex(0);
    window->BaseStatChange();
    window->selectAllFeatures();
    window->history().HGridDblClickCell(2);
    EXPECT_EQ(window->ClassificationMethodList->currentIndex(), 1);
    EXPECT_EQ(window->NbKNN->value(), 7);
    EXPECT_EQ(window->LearnUsing->currentIndex(), 2);
    EXPECT_EQ(window->isIDF->currentIndex(), 2);
    EXPECT_EQ(window->BaseStat->currentIndex(), 1);
    EXPECT_EQ(window->CrossvalidationMethod->currentIndex(), 2);
    // The features are selected again from the row's count and statistic: 6 of the 12, by the
    // maximum chi-square with optimization.
    EXPECT_EQ(window->SelectionLabel->text(), "Selection: 6 of 12 features");
    EXPECT_EQ(window->state().selectionDescription, "Max Chi²-F opt");
    EXPECT_TRUE(window->state().relearn);
    // Restoring leaves the history, page 3, for page 2.
    EXPECT_EQ(window->Notebook->currentIndex(), 2);
    window->LearnBtn->click();
    ASSERT_EQ(historyRows(), 4);
    // Relearning with the restored settings has to give the same settings and figures, which for
    // 10 folds also needs the cases to be divided as before.
    EXPECT_EQ(historyRow(4).mid(0, 10), historyRow(2).mid(0, 10));

    // Deleting rows; deleting all leaves one empty row that the next validation fills.
    window->HGrid->selectGridRow(1);
    window->history().DeleteHistoryBtnClick();
    ASSERT_EQ(historyRows(), 3);
    // The former row 2 has moved up into the place of the deleted naive Bayes row.
    EXPECT_EQ(historyRow(1).value(0), "kNN-7");
    // Row 1 is selected each time because the remaining rows move up after a deletion.
    for (int i = 0; i < 3; ++i) {
        window->HGrid->selectGridRow(1);
        window->history().DeleteHistoryBtnClick();
    }
    EXPECT_EQ(historyRows(), 0);
    EXPECT_EQ(window->HGrid->rowCount(), 2);
    window->LearnBtn->click();
    // The validation fills the blank row instead of adding one below it, so the grid still has two
    // rows.
    EXPECT_EQ(window->HGrid->rowCount(), 2);
    EXPECT_EQ(historyRows(), 1);
}

// The grids go through the program's save-table command under their own titles; Python's csv module
// reads every cell back.
TEST_F(ExperimentWindowTest, GridsSavedAsTablesReadBackByPython)
{
    window->CrossvalidationMethod->setCurrentIndex(2);
    window->LearnBtn->click();
    QStringList titles;
    // The title is added before the name is made, so the files are numbered from 1: t1.csv,
    // t2.csv, t3.csv, in the order of grids.
    window->output().saveTableChooser = [&](const QString& title, const QStringList&, int) {
        titles << title;
        return SaveTableChoice { dir.filePath(QStringLiteral("t%1.csv").arg(titles.size())), 3 };
    };
    // Does nothing, so that no other program is started on the saved file.
    window->output().saveTableOpener = [](const QString&) {};
    const QList<StringGrid*> grids { window->FeatureGrid, window->ConfusionMatrix, window->HGrid };
    for (StringGrid* g : grids)
        window->output().GridCommandClick(g, ClassificationOutput::GridCommand::Save);
    EXPECT_EQ(titles, QStringList({ "Save predictors table", "Confusion Matrix", "Save History Table" }));
    for (int i = 0; i < grids.size(); ++i) {
        const QString file = dir.filePath(QStringLiteral("t%1.csv").arg(i + 1));
        // On failure the message includes the texts of the dialogs shown, which can tell why a
        // save was refused.
        ASSERT_TRUE(QFile::exists(file)) << file.toStdString() << " " << dialogs.shownTexts().join(" / ").toStdString();
        // Python's csv module parses the file and prints its rows as JSON. newline='' leaves line
        // breaks inside quoted cells to the csv module, and utf-8-sig drops a byte order mark if
        // there is one.
        const vxtest::ProcessResult py = vxtest::runPython(QStringLiteral(R"(
import csv, json, sys
with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:
    print(json.dumps(list(csv.reader(f))))
)"),
            { file }, 60000);
        ASSERT_EQ(py.exitCode, 0) << py.err.toStdString();
        const QJsonArray rows = QJsonDocument::fromJson(py.out.toUtf8()).array();
        const QList<QStringList> cells = gridCells(*grids[i]);
        ASSERT_EQ(rows.size(), cells.size()) << i << py.out.left(400).toStdString();
        for (int r = 0; r < cells.size(); ++r) {
            const QJsonArray row = rows[r].toArray();
            // Bounded by both lengths, so that neither row is read past its end.
            for (int c = 0; c < row.size() && c < cells[r].size(); ++c) {
                // The grid's text, but for a figure shown with a decimal comma: the file holds it with a point.
                const QString got = row[c].toString(), shown = cells[r][c];
                if (got == shown)
                    continue;
                bool localeNumber = false, machineNumber = false;
                // With a decimal comma the grid shows "0,85" where the file has "0.85": the texts
                // differ, but both must read as the same number. A difference in a cell that is no
                // number fails here.
                const double x = QLocale().toDouble(shown, &localeNumber);
                EXPECT_TRUE(localeNumber) << i << " " << r << " " << c << ": " << got.toStdString() << " for "
                                          << shown.toStdString();
                EXPECT_DOUBLE_EQ(got.toDouble(&machineNumber), x) << got.toStdString();
                EXPECT_TRUE(machineNumber) << got.toStdString();
            }
            EXPECT_GE(row.size(), 2) << i << " " << r;
        }
    }
}

// The review of errors colours the predicted class's score red and the actual class's blue, and no other
// cell, also after an earlier review of other errors.
TEST_F(ExperimentWindowTest, ErrorReviewColoursOnlyThePredictedAndActualScores)
{
    // The first validation leaves its own errors in the review. The second, kNN with 3 neighbours
    // and 5 folds, has to replace their colours along with their rows.
    window->CrossvalidationMethod->setCurrentIndex(0);
    window->LearnBtn->click();
    window->ClassificationMethodList->setCurrentIndex(1);
    window->NbKNN->setValue(3);
    window->CrossvalidationMethod->setCurrentIndex(3);
    window->LearnBtn->click();
    const StringGrid& g = *window->ErrorGrid;
    // Without at least one error the loops would check nothing, so an empty review fails the test.
    ASSERT_GT(g.rowCount(), 1);
    for (int r = 1; r < g.rowCount(); ++r)
        for (int c = 3; c < g.colCount(); ++c) {
            // The colour is read from the grid's model, so nothing has to be painted.
            const QColor colour = g.gridModel()->cellLook(c, r).foreground;
            const QString label = g.cell(c, 0);
            // The header of a score column names its class, column 2 of the row the predicted
            // class and column 1 the actual one. A default QColor is invalid and stands for a cell
            // without a colour of its own.
            const QColor expected = label == g.cell(2, r) ? QColor(Qt::red)
                : label == g.cell(1, r)                   ? QColor(Qt::blue)
                                                          : QColor();
            EXPECT_EQ(colour, expected) << r << " " << c;
        }
}
