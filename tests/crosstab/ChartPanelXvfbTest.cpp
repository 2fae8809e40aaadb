// The chart panel in the real program's windows on an X server (Xvfb): the windows made as the program
// makes them, the sample project analysed (the fixture project where the sample is not built), rows selected on the
// Frequencies page and in the crosstab's comparison pane; both comparison charts and the frequency chart below them
// (word cloud and bars) are drawn on screen, read back from screenshots.
#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/environment/ServiceSlot.h"
#include "common/environment/Startup.h"
#include "common/ui/Chart.h"
#include "common/ui/ProgramWindows.h"
#include "common/ui/StringGrid.h"
#include "common/ui/WordCloud.h"
#include "common/userio/ScriptedDialogs.h"
#include "crosstab/ui/ChartPanel.h"
#include "crosstab/ui/ComparisonChart.h"
#include "crosstab/ui/CrosstabWindow.h"
#include "crosstab/ui/FrequencyChartWindow.h"
#include "data/project/ProjectFiles.h"
#include "engine/ZV_Common_Interface.h"
#include "engine/run/RunWindow.h"
#include "mainwindow/EngineServices.h"
#include "mainwindow/MainState.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/ProgramBlock.h"
#include "mainwindow/ui/ProgramSettings.h"
#include "mainwindow/ui/WindowRegistry.h"
#include "mainwindow/ui/WordGrid.h"

#include "ProgramFixture.h"
#include "ProgramProject.h"
#include "TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QImage>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace vx;

namespace
{

// Pixels of a strong colour (a bar, a slice, a word of the cloud) inside `part`, a widget shown in `shown`.
int colouredPixelsIn(const QImage& shot, const QWidget& shown, const QWidget& part)
{
    if (!part.isVisible())
        return 0;
    const QRect r = QRect(part.mapTo(&shown, QPoint(0, 0)), part.size()).intersected(shot.rect());
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); y += 2)
        for (int x = r.left(); x <= r.right(); x += 2) {
            const QColor c = shot.pixelColor(x, y);
            n += c.saturation() > 60 && c.value() > 40;
        }
    return n;
}

// Pending events run, deferred deletions included (a chart removes an old axis's drawing only then).
void settle()
{
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

class ChartPanelTest : public vxtest::ProgramFixture
{

protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        const QString sample = vxtest::binaryPath(QStringLiteral("sample/sample.qpj"));
        useSample = QFileInfo::exists(sample);
        package = copyProject(useSample ? sample : vxtest::fixture("crosstab/crosstab.qpj"), "project.qpj");
    }
    void TearDown() override
    {
        block.destroyWindows();
        ProgramFixture::TearDown();
    }

    QString package;
    bool useSample = false;
    StartupHooks startup;
    // The real run and data module, made with the fixture's session before the block that hands them to
    // the main window.
    EngineAnalysisRunner analysis { session, session.results(), programReporter };
    DataProjectAccess project { session };
    ProgramBlock block { session, analysis, project, startup };
};

} // namespace

TEST_F(ChartPanelTest, ScreenshotUnderX11)
{
    if (qgetenv("QT_QPA_PLATFORM") != "xcb")
        GTEST_SKIP() << "runs only on X11 (started under Xvfb by ChartPanelXvfb)";
    registerCrosstabWindows();
    registerChartWindows();
    ASSERT_TRUE(block.start());
    MainWindow& main = *block.mainWindow();
    // As main does: the main window, once made, observes the runs.
    analysis.observeWith(main.runObserver());
    main.resize(1500, 950);
    main.show();
    main.lifecycle().FormActivate();
    QApplication::processEvents();
    auto* panel = programWindowAs<ChartPanel>(WindowKey::ChartPanel);
    auto* bottom = programWindowAs<FrequencyChartWindow>(WindowKey::BarChart);
    auto* crosstab = programWindowAs<CrosstabWindow>(WindowKey::Crosstab);
    ASSERT_TRUE(panel && bottom && crosstab);

    // The project analysed: both documents, two variables to compare by, every word included.
    ASSERT_TRUE(OpenTheFile(vxtest::programProject(session), package))
        << dialogs.shownTexts().join(" / ").toStdString();
    session.project().TextVariables = useSample ? QStringList { "SPEECH" } : QStringList { "SPEECH", "NOTES" };
    session.project().IndependentVariables
        = useSample ? QStringList { "PARTY", "PRESIDENT" } : QStringList { "PARTY", "REGION" };
    main.pager().RefreshTabs();
    OptionStore& o = session.optionStore();
    o.setValue("CategorizationActive", false);
    o.setValue("ExclusionActive", false);
    o.setValue("ForceInclude", true);
    o.setValue("MinStatF", true);
    o.setValue("MinStat", 1);
    // The sample keeps its 100 most frequent words (its crosstab is then built at once).
    o.setValue("MaxItems", useSample);
    o.setValue("NMaxItem", 100);
    block.state().DeveloperFeatures = true;

    // The Frequencies page with its comparison page open: three rows selected chart in both charts,
    // and the frequency chart below shows the grid's first 50 words as a cloud.
    main.showPage(MainPage::PageFrequency);
    main.frequencies().OpenRightPanelBtnClick();
    main.ui().rightNotebook->setCurrentIndex(0);
    settle();
    ASSERT_EQ(panel->host(), main.ui().rightNotebook->widget(0));
    ASSERT_TRUE(panel->isVisible());
    WordGrid* grid = main.wordGrid();
    ASSERT_GT(grid->gridRowCount(), 5);
    // The sample's grid has thousands of rows: the first 50 are charted, as a cloud; the fixture's
    // dozen as bars, turned into a cloud here.
    const int charted = std::min(50, grid->gridRowCount() - 1);
    panel->ShowWordFrequencies();
    for (int row : { 1, 2, 3 })
        grid->selectGridRow(row);
    ASSERT_TRUE(vxtest::waitUntil([&] { return !panel->chart1()->values().isEmpty(); }, 5000))
        << "the selection draws the charts";
    ASSERT_EQ(bottom->host(), panel->bottomPanel());
    EXPECT_EQ(bottom->points().size(), charted);
    EXPECT_EQ(bottom->kind(), charted > 15 ? FrequencyChartKind::WordCloud : FrequencyChartKind::VerticalBars);
    if (useSample) {
        EXPECT_EQ(charted, 50);
    }
    bottom->kindButton(FrequencyChartKind::WordCloud)->click();
    settle();
    QImage shot = main.grab().toImage();
    shot.save(vxtest::binaryPath(QStringLiteral("chart-panel-frequencies-xvfb.png")));
    EXPECT_GT(colouredPixelsIn(shot, main, *panel->chart1()->chart()), 100) << "the first chart's bars";
    EXPECT_GT(colouredPixelsIn(shot, main, *panel->chart2()->chart()), 100) << "the second chart's bars";
    // The small fixture that stands in for a missing sample has a few short words: a smaller cloud.
    EXPECT_GT(colouredPixelsIn(shot, main, *bottom->wordCloud()), useSample ? 300 : 100) << "the word cloud";

    // The same rows as bars, a pie and a donut.
    for (const auto kind : { FrequencyChartKind::VerticalBars, FrequencyChartKind::HorizontalBars,
             FrequencyChartKind::Pie, FrequencyChartKind::Donut }) {
        SCOPED_TRACE(int(kind));
        bottom->kindButton(kind)->click();
        settle();
        EXPECT_EQ(bottom->chart()->pointCount(0), charted);
        shot = main.grab().toImage();
        shot.save(vxtest::binaryPath(QStringLiteral("chart-panel-kind%1-xvfb.png").arg(int(kind))));
        EXPECT_GT(colouredPixelsIn(shot, main, *bottom->chart()), 60) << "the frequency chart drawn";
    }

    // The crosstab's comparison pane: the panel moves there, and selected rows chart in both charts.
    const QList<double> frequencyPage = panel->chart1()->values();
    main.showPage(MainPage::PageCrosstab);
    crosstab->ResetIndepLists();
    crosstab->crosstabPageShown();
    ASSERT_GE(crosstab->CrossWith->findText("PARTY"), 0);
    crosstab->CrossWith->setCurrentIndex(crosstab->CrossWith->findText("PARTY"));
    crosstab->CrossWithChange();
    settle();
    ASSERT_EQ(panel->host(), crosstab->ComparisonHost);
    ASSERT_TRUE(crosstab->CrossComparison->isVisible());
    ASSERT_GT(crosstab->CrossGrid->rowCount(), 3) << "the table is built";
    crosstab->CrossGrid->clearSelection();
    crosstab->CrossGrid->selectGridRow(1);
    crosstab->CrossGrid->selectGridRow(2, false);
    settle();
    ASSERT_FALSE(panel->chart1()->values().isEmpty());
    EXPECT_NE(panel->chart1()->values(), frequencyPage) << "the crosstab's rows are charted";
    shot = main.grab().toImage();
    shot.save(vxtest::binaryPath(QStringLiteral("chart-panel-crosstab-xvfb.png")));
    EXPECT_GT(colouredPixelsIn(shot, main, *panel->chart1()->chart()), 100) << "the first chart in the pane";
    EXPECT_GT(colouredPixelsIn(shot, main, *panel->chart2()->chart()), 100) << "the second chart in the pane";
    EXPECT_GT(colouredPixelsIn(shot, main, *bottom), 300) << "the frequency chart under them";
}

TEST(ChartPanelXvfb, PanelsOnTheFrequencyAndCrosstabPages)
{
    const vxtest::ProcessResult r = vxtest::rerunUnderXvfb("ChartPanelTest.ScreenshotUnderX11", 240000);
    if (!r.err.isEmpty())
        GTEST_SKIP() << r.err.toStdString();
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("[  PASSED  ] 1 test")) << r.out.toStdString();
}
