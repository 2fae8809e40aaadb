// The main window over the real pieces: a small project made here with the table code, opened by the
// project files, analysed by the engine's run with a categorization model built on the window's
// dictionary page. The Frequencies page runs the analysis once per change of the settings, and its
// grid shows the words and categories with frequency, cases and TF-IDF, sorts, selects and colours
// them (offscreen, and under Xvfb when it is installed).
#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/environment/Startup.h"
#include "common/settings/Settings.h"
#include "common/userio/ScriptedDialogs.h"
#include "data/project/ProjectFiles.h"
#include "data/table/VfpTable.h"
#include "data/table/VfpTableFiles.h"
#include "engine/ZV_Common_Interface.h"
#include "engine/model/CategorizationModel.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/AnalysisRun.h"
#include "engine/wordlists/WordLists.h"
#include "mainwindow/EngineServices.h"
#include "mainwindow/MainState.h"
#include "mainwindow/WordGridModel.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/ProgramSettings.h"
#include "mainwindow/ui/WordGrid.h"

#include "ProgramFixture.h"
#include "ProgramProject.h"
#include "TestSupport.h"
#include "common/environment/ServiceSlot.h"

#include <QApplication>
#include <QDir>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace vx;

namespace
{

const QStringList kCases { "The cat sat on the mat.\r\nThe dog barked.", "A dog and a cat and a cat.",
    "Birds fly over the mat.", "Cat cat cat.", "" };

// Counts without the engine: per upper-cased word (runs of letters) its frequency and its cases;
// "ANIMALS" gathers the words beginning with CAT or DOG.
struct Count {
    double frequency = 0;
    QSet<int> cases;
};
QHash<QString, Count> independentCounts()
{
    QHash<QString, Count> counts;
    for (int c = 0; c < kCases.size(); ++c) {
        for (const QString& w : kCases[c].toUpper().split(QRegularExpression("[^A-Z]+"), Qt::SkipEmptyParts)) {
            const bool animal = w.startsWith("CAT") || w.startsWith("DOG");
            Count& n = counts[animal ? QStringLiteral("ANIMALS") : w];
            n.frequency += 1;
            n.cases.insert(c);
        }
    }
    return counts;
}

// The program's runner, counting the runs the page changes start.
class CountingRunner : public AnalysisRunner
{
public:
    explicit CountingRunner(AnalysisRunner& inner)
        : inner_(inner)
    {
    }
    bool RunAnalysis() override
    {
        ++runs;
        return inner_.RunAnalysis();
    }
    int runs = 0;

private:
    AnalysisRunner& inner_;
};

class RealRunTest : public vxtest::ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        table = dir.filePath("speeches.dbf");
        VfpTableFiles::create(table, "R3C_N0,C,12;DOC,MEMO,4,NULL;PARTY,CHAR,10");
        VfpTable t;
        t.open(table);
        for (const QString& text : kCases) {
            t.append();
            t.setValue("DOC", text);
            t.setValue("PARTY", "A");
            t.post();
        }
    }
    void TearDown() override
    {
        form.reset();
        ProgramFixture::TearDown();
    }

    // The window through its first activation, the project opened and its document variable chosen,
    // a model with one category, and every other word added to the included items.
    MainWindow& start()
    {
        counting = std::make_unique<CountingRunner>(runner());
        form = std::make_unique<MainWindow>(session, mainState, *counting, services->project(), startup);
        services->observeRunsWith(form->runObserver());
        form->show();
        form->lifecycle().FormActivate();
        QApplication::processEvents();
        EXPECT_TRUE(OpenTheFile(vxtest::programProject(session), table));
        session.project().TextVariables = QStringList { "DOC" };
        form->pager().RefreshTabs();
        CategorizationModel& model = form->model();
        const int animals = model.appendChild(-1, "ANIMALS");
        model.appendChild(animals, "CAT* (1)");
        model.appendChild(animals, "DOG* (1)");
        OptionStore& o = session.optionStore();
        o.setValue("CategorizationActive", true);
        o.setValue("ExclusionActive", false);
        o.setValue("ForceInclude", true);
        o.setValue("MinStatF", true);
        o.setValue("MinStat", 1);
        o.setValue("MaxItems", false);
        return *form;
    }

    int rowOf(WordGrid* grid, const QString& word)
    {
        for (int r = 1; r < grid->gridRowCount(); ++r)
            if (grid->cell(0, r) == word)
                return r;
        return -1;
    }

    QString table;
    StartupHooks startup;
    std::unique_ptr<CountingRunner> counting;
    std::unique_ptr<MainWindow> form;
};

} // namespace

TEST_F(RealRunTest, FrequenciesRunOnceAndShowTheRunsWordsAndCategories)
{
    MainWindow& f = start();
    EXPECT_TRUE(session.options().forceIncludeOn()) << "the controls write the options the run reads";
    EXPECT_EQ(session.options().MinStat, 1);
    ASSERT_TRUE(f.pager().isTabVisible(MainPage::PageFrequency));
    EXPECT_TRUE(session.project().SettingsChanged);

    const int before = counting->runs;
    const EngineHandle firstEngine = session.runs().MainEngineHandle;
    f.showPage(MainPage::PageFrequency);
    EXPECT_EQ(counting->runs, before + 1);
    EXPECT_FALSE(session.project().SettingsChanged);
    EXPECT_NE(session.runs().MainEngineHandle, firstEngine) << "a completed run fills a new engine instance";
    EXPECT_EQ(session.lastOutcome().results.ProcessedCaseCount, kCases.size());

    // The grid shows the run's own list, with the independent counts.
    WordGrid* grid = f.wordGrid();
    ASSERT_EQ(grid->gridRowCount() - 1, session.lastOutcome().included->count());
    const QHash<QString, Count> counts = independentCounts();
    EXPECT_EQ(session.lastOutcome().included->count(), counts.size())
        << "every word is added, the category holds CAT and DOG";
    const double processed = kCases.size();
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const int r = rowOf(grid, it.key());
        ASSERT_GT(r, 0) << it.key().toStdString();
        const double n = it->cases.size();
        EXPECT_EQ(grid->cell(1, r), QString::number(qint64(it->frequency))) << it.key().toStdString();
        EXPECT_EQ(grid->cell(5, r), QString::number(qint64(n))) << it.key().toStdString();
        EXPECT_EQ(grid->cell(7, r), QString::number(it->frequency * std::log10(processed / n), 'f', 1))
            << it.key().toStdString();
    }
    EXPECT_EQ(grid->cell(1, rowOf(grid, "ANIMALS")), "8");

    // Nothing changed: other pages and a return run nothing.
    f.showPage(MainPage::PageData);
    f.showPage(MainPage::PageFrequency);
    f.showPage(MainPage::PageCrosstab);
    f.showPage(MainPage::PageFrequency);
    EXPECT_EQ(counting->runs, before + 1);

    // A change of the model makes the results stale; the next visit runs once more.
    f.showPage(MainPage::PageData);
    CategorizationModel& model = f.model();
    const int birds = model.appendChild(-1, "BIRDS");
    model.appendChild(birds, "BIRD* (1)");
    model.markChanged();
    EXPECT_TRUE(session.project().SettingsChanged) << "the model's change marks the results stale";
    f.showPage(MainPage::PageFrequency);
    EXPECT_EQ(counting->runs, before + 2);
    EXPECT_GT(rowOf(grid, "BIRDS"), 0) << "the run compiled the model";
    EXPECT_EQ(rowOf(grid, "BIRDS") > 0 ? grid->cell(1, rowOf(grid, "BIRDS")) : QString(), "1");

    // An option changed through its control name: stale again, one more run.
    f.showPage(MainPage::PageData);
    session.optionStore().setValue("ExclusionActive", true);
    EXPECT_TRUE(session.project().SettingsChanged);
    f.showPage(MainPage::PageFrequency);
    f.showPage(MainPage::PageFrequency);
    EXPECT_EQ(counting->runs, before + 3);
}

TEST_F(RealRunTest, AMemoFileDamagedWhileOpenIsReportedAndTheProjectStaysOpen)
{
    // The memo file is cut short behind the program's back: the page's run fails on its first memo.
    // The failure is said with the file's name, the program and the project go on, and the next visit
    // after the file is whole again runs to its end.
    MainWindow& f = start();
    const QString memo = VfpTableFiles::memoPathFor(table);
    QFile file(memo);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QByteArray whole = file.readAll();
    ASSERT_TRUE(file.resize(520));
    file.close();

    dialogs.clear();
    const int before = counting->runs;
    f.showPage(MainPage::PageFrequency);
    EXPECT_EQ(counting->runs, before + 1);
    ASSERT_EQ(dialogs.shownTexts().size(), 1) << dialogs.shownTexts().join(" | ").toStdString();
    const QString message = dialogs.shownTexts().first();
    EXPECT_TRUE(message.startsWith("The analysis failed: ")) << message.toStdString();
    EXPECT_TRUE(message.contains(memo)) << message.toStdString();
    EXPECT_EQ(session.project().DataFileName, table) << "the project stays open";
    EXPECT_TRUE(session.project().SettingsChanged) << "the failed run left the results stale";
    EXPECT_FALSE(session.runs().RunInProgress);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(whole);
    file.close();
    f.showPage(MainPage::PageData);
    dialogs.clear();
    f.showPage(MainPage::PageFrequency);
    EXPECT_TRUE(dialogs.shownTexts().isEmpty()) << dialogs.shownTexts().join(" | ").toStdString();
    EXPECT_FALSE(session.project().SettingsChanged);
    EXPECT_EQ(session.lastOutcome().results.ProcessedCaseCount, kCases.size());
}

TEST_F(RealRunTest, TheGridSortsSelectsAndColoursTheRunsItems)
{
    MainWindow& f = start();
    f.showPage(MainPage::PageFrequency);
    WordGrid* grid = f.wordGrid();
    const int rows = grid->gridRowCount();
    ASSERT_GT(rows, 10);

    grid->sortOnHeader(1, false);
    for (int r = 2; r < rows; ++r)
        EXPECT_GE(grid->cell(1, r - 1).toInt(), grid->cell(1, r).toInt()) << "row " << r;
    EXPECT_EQ(grid->cell(0, 1), "ANIMALS") << "the most frequent item";
    grid->sortOnHeader(0, true);
    for (int r = 2; r < rows; ++r)
        EXPECT_LE(grid->cell(0, r - 1).compare(grid->cell(0, r), Qt::CaseInsensitive), 0) << "row " << r;

    // Selecting a row and the look of a category: bold in the word column.
    const int animals = rowOf(grid, "ANIMALS");
    const int mat = rowOf(grid, "MAT");
    ASSERT_GT(animals, 0);
    ASSERT_GT(mat, 0);
    grid->clickCell(mat, 0, false);
    EXPECT_TRUE(grid->isGridRowSelected(mat));
    EXPECT_FALSE(grid->isGridRowSelected(animals));
    WordGridModel* m = grid->wordModel();
    EXPECT_TRUE(m->data(m->index(animals - 1, 0), Qt::FontRole).value<QFont>().bold()) << "a category";
    EXPECT_FALSE(m->data(m->index(mat - 1, 0), Qt::FontRole).value<QFont>().bold()) << "a word";
    EXPECT_TRUE(m->data(m->index(mat - 1, 2), Qt::BackgroundRole).isValid()) << "the selected row is coloured";
}

// The Frequencies page of the real run as a picture: the grid is filled.
static void checkRealScreenshot(MainWindow& f, const QString& pngName)
{
    // The first start fills the screen; the picture is taken at a size of its own, with the panels
    // shared out for that size as at a start.
    f.resize(1280, 800);
    QApplication::processEvents();
    f.frequencies().restorePanelWidths();
    f.showPage(MainPage::PageFrequency);
    QApplication::processEvents();
    WordGrid* grid = f.wordGrid();
    ASSERT_GT(grid->gridRowCount(), 10);
    const QImage shot = f.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    shot.save(vxtest::binaryPath(pngName));
    auto darkPixelsIn = [&](int col) {
        return vxtest::darkPixelsInColumn(shot, f, *grid, col, 5 * grid->rowHeight(0));
    };
    EXPECT_GT(darkPixelsIn(0), 20) << "words drawn";
    EXPECT_GT(darkPixelsIn(1), 10) << "frequencies drawn";
    EXPECT_GT(darkPixelsIn(7), 10) << "TF-IDF drawn";
}

TEST_F(RealRunTest, ScreenshotOfTheRealRun)
{
    checkRealScreenshot(start(), "mainwindow-realrun.png");
}

TEST_F(RealRunTest, ScreenshotUnderX11)
{
    if (qgetenv("QT_QPA_PLATFORM") != "xcb")
        GTEST_SKIP() << "runs only on X11 (started under Xvfb by RealRunXvfb)";
    checkRealScreenshot(start(), "mainwindow-realrun-xvfb.png");
}

TEST(RealRunXvfb, MainWindowUnderXvfb)
{
    const vxtest::ProcessResult r = vxtest::rerunUnderXvfb("RealRunTest.ScreenshotUnderX11", 120000);
    if (!r.err.isEmpty())
        GTEST_SKIP() << r.err.toStdString();
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("[  PASSED  ] 1 test")) << r.out.toStdString();
}
