// The co-occurrence window over the real pieces: the small generated project of the crosstab tests opened
// by the project files and analysed by the engine's run. Opening the option page computes nothing;
// opening the dendrogram page clusters the keywords, writes the work files and draws the tree; a click
// selects the row's cluster; the cluster count and case clustering redraw; option changes mark the
// results stale. Offscreen, and under Xvfb when it is installed.
#include "cooccurrence/ui/CooccurrenceWindow.h"
#include "cooccurrence/ui/ClusterJudgementViews.h"
#include "cooccurrence/ui/MappingPage.h"
#include "cooccurrence/ui/StatisticsPage.h"
#include "clustering/ui/ScatterView3D.h"
#include "clustering/WorkFiles.h"
#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/environment/ServiceSlot.h"
#include "common/settings/Settings.h"
#include "common/ui/ProgramWindows.h"
#include "common/ui/ScriptedDialogs.h"
#include "cooccurrence/ui/ImageZoom.h"
#include "data/casedesc/CaseDescription.h"
#include "data/project/ProjectFiles.h"
#include "engine/ZV_Common_Interface.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/AnalysisRun.h"
#include "engine/run/RunWindow.h"
#include "engine/wordlists/WordLists.h"
#include "mainwindow/EngineServices.h"
#include "mainwindow/MainState.h"
#include "mainwindow/ProgramSettings.h"

#include "TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace vx;

namespace
{

class CooccurrenceWindowTest : public ::testing::Test
{
    vx::ScopedService<vx::ProgramWindows> neutralWindows { vx::setProgramWindows }; // no program windows here
    vx::ScopedService<vx::ProjectWindowHooks> neutralProjectHooks { vx::setProjectWindowHooks };
    vx::ScopedService<vx::RunWindow> neutralRunWindow { vx::setRunWindow }; // the run without windows
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(LoadEngineLibrary(true));
        QLocale::setDefault(QLocale::c());
        programState() = ProgramState {};
        projectState() = ProjectState {};
        ResetMainState();
        mainOptions().reset();
        vxtest::useProgramFoldersIn(dir.path());
        services = std::make_unique<MainServices>();
        package = dir.filePath("crosstab.qpj");
        ASSERT_TRUE(QFile::copy(vxtest::fixture("crosstab/crosstab.qpj"), package));
    }
    void TearDown() override
    {
        window.reset();
        projectState().ProjectModified = false;
        CloseThefile();
        services.reset();
        programState() = ProgramState {};
        projectState() = ProjectState {};
        ResetMainState();
        mainOptions().reset();
    }

    // The project opened, both documents chosen, every word of at least one occurrence included, the
    // analysis run and the window activated on its option page.
    void analyse()
    {
        ASSERT_TRUE(OpenTheFile(package)) << dialogs.shownTexts().join(" / ").toStdString();
        projectState().TextVariables = QStringList { "SPEECH", "NOTES" };
        OptionStore& o = mainOptions();
        o.setValue("CategorizationActive", false);
        o.setValue("ExclusionActive", false);
        o.setValue("ForceInclude", true);
        o.setValue("MinStatF", true);
        o.setValue("MinStat", 1);
        o.setValue("MaxItems", false);
        RunAnalysis();
        ASSERT_GE(IncludedList().count(), 10);
        // The window as the program makes it: the stored options (none here) read after its creation, the
        // main window's first activation over.
        LoadProgramSettings(programState().ProgramSettingsFile, false);
        mainState().FirstActivation = false;
        window = std::make_unique<CooccurrenceWindow>();
        window->resize(1200, 800);
        window->show();
        window->FormActivate();
    }

    void openPage(int page)
    {
        window->DendroNotebook->setCurrentIndex(page);
        QApplication::processEvents();
    }

    int darkPixels(const QImage& image) const
    {
        int dark = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                dark += qGray(image.pixel(x, y)) < 128;
        return dark;
    }

    QTemporaryDir dir;
    QString package;
    ScriptedDialogs dialogs;
    ScopedUserDialogs scoped { dialogs };
    std::unique_ptr<MainServices> services;
    std::unique_ptr<CooccurrenceWindow> window;
};

TEST_F(CooccurrenceWindowTest, DefaultsAndTheOptionPageComputeNothing)
{
    analyse();
    EXPECT_TRUE(window->ClusterWord->isChecked());
    EXPECT_EQ(window->ClusterOrder->currentIndex(), 0);
    EXPECT_EQ(window->OccIndicator->currentText(), "Same paragraph");
    EXPECT_EQ(window->WindowWord->value(), 5);
    EXPECT_EQ(window->Coefficient->currentText(), "Association Strength (occurrence)");
    EXPECT_TRUE(window->Reduce->isChecked());
    EXPECT_TRUE(window->Classic->isChecked());
    EXPECT_EQ(window->ToleranceValue->value(), 6);
    EXPECT_EQ(window->MaxIterations->value(), 500);
    // Twelve words: no topic page (16 needed); the later pages wait for their windows.
    EXPECT_FALSE(window->DendroNotebook->isTabEnabled(2));
    EXPECT_TRUE(window->DendroNotebook->isTabEnabled(1));
    openPage(0);
    EXPECT_FALSE(window->ClusterResultsValid);
    EXPECT_FALSE(QFile::exists(WorkFilePath(programState().WorkFolder, kClusterFile)));
}

TEST_F(CooccurrenceWindowTest, DendrogramPageClustersDrawsAndSelects)
{
    analyse();
    window->Coefficient->setCurrentIndex(0); // Jaccard
    openPage(1);
    ASSERT_TRUE(window->ClusterResultsValid) << dialogs.shownTexts().join(" / ").toStdString();
    const int n = IncludedList().count();
    for (const char* name : { kItemListFile, kProximityFile, kClusterFile, kScheduleFile, kCountMatrixFile,
             kSimilarityMatrixFile })
        EXPECT_TRUE(QFile::exists(WorkFilePath(programState().WorkFolder, name))) << name;
    EXPECT_EQ(QFileInfo(WorkFilePath(programState().WorkFolder, kProximityFile)).size(), 4 + 8 * (qint64(n) * n + 1));
    EXPECT_EQ(window->results().itemCount(), n);
    // The default cut: n / 3 rounded, the spin limited to n - 1 with singles removed.
    EXPECT_EQ(window->NbCluster3->value(), qRound(n / 3.0));
    EXPECT_EQ(window->NbCluster3->maximum(), n - 1);
    const QImage tree = window->WTree->picture();
    ASSERT_FALSE(tree.isNull());
    EXPECT_GT(darkPixels(tree), 100) << "labels and lines drawn";

    // A click on a label's row selects its cluster; the header row clears it.
    const QStringList lines = window->DendrogramLines();
    ASSERT_GE(lines.size(), 3);
    const int y = window->dendrogram().lineHeight * 1;
    window->WTreeMouseDown(QPoint(10, y));
    ASSERT_FALSE(window->ClusterSelection.isEmpty());
    EXPECT_TRUE(window->ClusterSelection.contains(QChar(31) + lines[1] + QChar(31)))
        << window->ClusterSelection.toStdString();
    window->WTreeMouseDown(QPoint(10, 0));
    EXPECT_TRUE(window->ClusterSelection.isEmpty());

    // Two clusters: every item numbered 1 or 2; the picture redrawn.
    window->NbCluster3->setValue(2);
    QApplication::processEvents();
    EXPECT_EQ(window->results().clusterCount(), 2);
    for (int i = 1; i <= n; ++i) {
        EXPECT_GE(window->results().itemCluster(i), 1);
        EXPECT_LE(window->results().itemCluster(i), 2);
    }

    // An option change marks the results stale; the next opening of a result page recomputes.
    window->Coefficient->setCurrentIndex(3); // Cosine theta
    EXPECT_FALSE(window->ClusterResultsValid);
    openPage(0);
    EXPECT_FALSE(window->ClusterResultsValid);
    openPage(1);
    EXPECT_TRUE(window->ClusterResultsValid);
    window->grab().save(vxtest::binaryPath("cooccurrence-window.png"));
}

TEST_F(CooccurrenceWindowTest, CaseClusteringDrawsTheCases)
{
    analyse();
    window->ClusterRecords->setChecked(true);
    EXPECT_FALSE(window->ClusterResultsValid);
    // A template with fields, as a project opened with its stored description holds it.
    projectState().CaseDescriptionTemplate = QStringLiteral("{YEAR} {REGION}");
    projectState().CaseDescVariables.clear();
    openPage(1);
    ASSERT_TRUE(window->ClusterResultsValid) << dialogs.shownTexts().join(" / ").toStdString();
    EXPECT_EQ(window->results().itemCount(), lastRun().ProcessedCaseCount);
    EXPECT_EQ(int(window->CaseDescriptionList.size()), lastRun().ProcessedCaseCount);
    const QStringList labels = ParseItemList(ReadTextLines(WorkFilePath(programState().WorkFolder, kItemListFile)));
    ASSERT_EQ(labels.size(), lastRun().ProcessedCaseCount);
    EXPECT_TRUE(labels.first().contains(" #")) << labels.first().toStdString();
    EXPECT_FALSE(labels.first().contains('{')) << "the fields are filled: " << labels.first().toStdString();
    EXPECT_GT(darkPixels(window->WTree->picture()), 100);
    EXPECT_FALSE(window->CrosstabBtn->isVisible());
    EXPECT_TRUE(window->SaveCaseClusterBtn->isVisible());
}

TEST_F(CooccurrenceWindowTest, ScreenshotUnderX11)
{
    if (qgetenv("QT_QPA_PLATFORM") != "xcb")
        GTEST_SKIP() << "runs only on X11 (started under Xvfb by CooccurrenceXvfb)";
    analyse();
    openPage(1);
    ASSERT_TRUE(window->ClusterResultsValid);
    window->WTreeMouseDown(QPoint(10, window->dendrogram().lineHeight * 2));
    QApplication::processEvents();
    const QImage shot = window->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    shot.save(vxtest::binaryPath("cooccurrence-window-xvfb.png"));
    EXPECT_GT(darkPixels(shot), 300) << "the tool bar and the tree are drawn";
}

TEST(CooccurrenceXvfb, WindowUnderXvfb)
{
    const vxtest::ProcessResult r = vxtest::rerunUnderXvfb("CooccurrenceWindowTest.ScreenshotUnderX11", 180000);
    if (!r.err.isEmpty())
        GTEST_SKIP() << r.err.toStdString();
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("[  PASSED  ] 1 test")) << r.out.toStdString();
}

} // namespace

// The maps, statistics and judgement pages over the same project: the 2-D and 3-D maps, the grids and
// the network file, the cophenetic correlation in the status and the silhouette window.
TEST_F(CooccurrenceWindowTest, MapsStatisticsAndSilhouette)
{
    analyse();
    installConceptMaps(window.get());
    window->Coefficient->setCurrentIndex(0); // Jaccard
    window->RandomLocation->setChecked(true);
    window->RandomSeed->setText(QStringLiteral("4711"));
    openPage(1);
    ASSERT_TRUE(window->ClusterResultsValid) << dialogs.shownTexts().join(" / ").toStdString();
    EXPECT_TRUE(window->CopheneticText.startsWith(QStringLiteral("Cophenetic = "))) << window->CopheneticText.toStdString();
    EXPECT_NE(window->CopheneticText, QStringLiteral("Cophenetic = 0.000"));
    const int m = window->results().currentItemCount();

    auto* maps = window->findChild<MappingPage*>();
    ASSERT_NE(maps, nullptr);
    window->DendroNotebook->setTabEnabled(int(CooccurrencePage::Mapping), true);
    openPage(int(CooccurrencePage::Mapping));
    ASSERT_TRUE(window->Map2DValid) << maps->status2D().toStdString();
    EXPECT_EQ(int(maps->Chart1->points().size()), m);
    EXPECT_TRUE(maps->status2D().startsWith(QStringLiteral(" Stress = "))) << maps->status2D().toStdString();
    EXPECT_EQ(maps->engine2D().seedUsed, 4711);
    ASSERT_GE(window->SeedHistory->count(), 1);
    EXPECT_TRUE(window->SeedHistory->item(0)->text().endsWith(QStringLiteral("Seed: 4711")));
    maps->LinkBtn->setChecked(true);
    EXPECT_FALSE(maps->Chart1->links().empty());
    maps->Chart1->renderImage(QSize(900, 700)).save(vxtest::binaryPath("cooccurrence-map2d.png"));
    // The 3-D map follows the options too (seed 4711).
    maps->Show3DbtnClick();
    ASSERT_TRUE(window->Map3DValid);
    EXPECT_EQ(maps->engine3D().seedUsed, 4711);
    EXPECT_EQ(int(maps->Chart2->points().size()), m);
    maps->Chart2->renderImage(QSize(900, 700)).save(vxtest::binaryPath("cooccurrence-map3d.png"));

    auto* stats = window->findChild<StatisticsPage*>();
    ASSERT_NE(stats, nullptr);
    window->DendroNotebook->setTabEnabled(int(CooccurrencePage::Statistics), true);
    openPage(int(CooccurrencePage::Statistics));
    EXPECT_TRUE(window->GridsFilled);
    const int n = window->results().itemCount();
    EXPECT_EQ(stats->similarity().rowCount(), n);
    EXPECT_EQ(stats->agglomeration().rows().size(), size_t(n - 1));
    stats->PageControl1->setCurrentIndex(1);
    const QString written = stats->SaveNetworkBtnClick(dir.filePath(QStringLiteral("net.snf")), 4);
    EXPECT_TRUE(written.endsWith(QStringLiteral("net.ntf")));
    EXPECT_TRUE(QFile::exists(written));

    SilhouetteWindow silhouette(window.get());
    silhouette.ComputeSilhouette();
    EXPECT_GT(silhouette.SilGrid->rowCount(), 0);
    EXPECT_TRUE(silhouette.Title->text().startsWith(QStringLiteral("Average Silhouette Coefficient = ")));
    EXPECT_EQ(silhouette.reportLines().size(), 1);
}
